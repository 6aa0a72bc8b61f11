#pragma once

#include "foundation/prompt.h"

#include <QDialog>

class QButtonGroup;
class QStackedWidget;

namespace kalmira {

// Where a report goes: preview, printer or a CSV file, each with its picture
// beside the choices; only the chosen item's picture shows.
class Tfrm_NyomValaszt : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_NyomValaszt(QWidget *parent = nullptr);

    int choice() const;
    void setChoice(int choice);
    // The picture showing, 0 to 2.
    int pictureShown() const;

    // Prompt-seam handler: the chosen item, invalid on cancel.
    static QVariant ask(const Question &question, QWidget *parent);

private:
    QButtonGroup *m_items;
    QStackedWidget *m_pictures;
};

} // namespace kalmira
