#pragma once

#include "foundation/prompt.h"

#include <QDate>
#include <QDialog>

namespace kalmira {

class DateField;

// One calendar date, typed or stepped with the up and down arrows.
class Tfrm_Datumbe : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Datumbe(QWidget *parent = nullptr);

    // An empty caption shows "Dátum megadása".
    void setUp(QDate date, const QString &caption);
    // The date accepted (before that, the date the dialog started with).
    QDate date() const { return m_date; }

    void accept() override;

    // Prompt-seam handler: the QDate typed, invalid on cancel.
    static QVariant ask(const Question &question, QWidget *parent);

private:
    DateField *eAlso;
    QDate m_date;
};

} // namespace kalmira
