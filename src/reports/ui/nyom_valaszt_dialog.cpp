/*
 * A fixed-size dialog that asks how to print: preview, printer or CSV, as radio buttons with a
 * picture beside them. Button ids are the items' indexes, and the pictures are stacked in the same
 * order, so the checked id both picks the picture and is the answer ask returns. A cancelled
 * dialog gives an empty QVariant, which callers can tell apart from choice 0.
 */
#include "reports/ui/nyom_valaszt_dialog.h"

#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/icons.h"
#include "foundation/ui/input_dialog_parts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kalmira {

Tfrm_NyomValaszt::Tfrm_NyomValaszt(QWidget *parent)
    : QDialog(parent), m_items(new QButtonGroup(this)), m_pictures(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("frm_NyomValaszt"));
    setWindowTitle(QStringLiteral("Nyomtatás típusa"));

    struct Item
    {
        const char *name;
        QString text;
        IconRole picture;
    };
    const Item items[] = {
        {"rbNyomtataskep", QStringLiteral("Nyomtatási kép"), IconRole::Preview},
        {"rbNyomtatas", QStringLiteral("Nyomtatás"), IconRole::Printer},
        {"rbExcelbe", QStringLiteral("Excelbe (CSV)"), IconRole::Spreadsheet},
    };
    auto *group = new QGroupBox(QStringLiteral("Nyomtatás típusa"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *groupLayout = new QVBoxLayout(group);
    m_pictures->setObjectName(QStringLiteral("Kepek"));
    // Ids 0 to 2 follow items, so choice() gives 0 for the preview, 1 for printing and 2 for CSV.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(items[i].text, group);
        button->setObjectName(QString::fromLatin1(items[i].name));
        m_items->addButton(button, i);
        groupLayout->addWidget(button);
        auto *picture = new QLabel(m_pictures);
        picture->setPixmap(ownIcon(items[i].picture).pixmap(32, 32));
        picture->setAlignment(Qt::AlignCenter);
        m_pictures->addWidget(picture);
    }
    m_pictures->setFixedSize(48, 48);
    // Only the newly checked button moves the picture; the signal for the unchecked one is
    // ignored.
    connect(m_items, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_pictures->setCurrentIndex(id);
    });
    // The preview starts checked; with no button checked, checkedId would give -1.
    setChoice(0);

    auto *row = new QHBoxLayout;
    row->addWidget(group, 1);
    row->addWidget(m_pictures, 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the caption in the title bar.
    group->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 3 / 2);
    layout->addLayout(row);
    // OK is the default button, so Enter accepts the current choice.
    addOkMegsem(this, layout).ok->setDefault(true);

    DialogConventions::apply(this, DialogConventions::Fixed);
}

int Tfrm_NyomValaszt::choice() const
{
    return m_items->checkedId();
}

void Tfrm_NyomValaszt::setChoice(int choice)
{
    // An id outside 0 to 2 finds no button and leaves the current choice as it is.
    if (QAbstractButton *button = m_items->button(choice))
        button->setChecked(true);
}

int Tfrm_NyomValaszt::pictureShown() const
{
    return m_pictures->currentIndex();
}

QVariant Tfrm_NyomValaszt::ask(const Question &, QWidget *parent)
{
    Tfrm_NyomValaszt dialog(parent);
    // Cancelling gives an invalid QVariant rather than a number.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.choice();
}

} // namespace kalmira
