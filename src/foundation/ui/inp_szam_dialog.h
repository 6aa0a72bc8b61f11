#pragma once

#include "foundation/prompt.h"

#include <QDialog>

class QAction;
class QLabel;

namespace kalmira {

class AmountEdit;

// One number in a right-aligned field. What is typed or pasted stays as it
// is and is read as an amount when accepted; a text that is no amount, or
// none, is refused, so that a typo is seen and never dropped.
class Tfrm_Inp : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Inp(QWidget *parent = nullptr);

    void setUp(const QString &caption, const QString &prompt, double value);
    double value() const { return m_value; }

    // Prompt-seam handler: the number as a double, invalid on cancel.
    static QVariant ask(const Question &question, QWidget *parent);

private:
    void aElfogadExecute();

    QLabel *Label1;
    AmountEdit *Edit1;
    QAction *aElfogad;
    QAction *aMegsem;
    double m_value = 0;
};

} // namespace kalmira
