/*
 * Shared pieces of the input dialogs: the OK and Mégsem button row, and the check that a masked
 * field is complete before a dialog closes.
 */
#include "foundation/ui/input_dialog_parts.h"

#include "foundation/prompt.h"
#include "foundation/ui/masked_edit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace kalmira {

// The stretch added first pushes both buttons to the right edge; the buttons are returned so a
// caller can make OK the default or rewire it, as the amount dialog does.
OkMegsem addOkMegsem(QDialog *dialog, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    OkMegsem buttons{new QPushButton(QStringLiteral("OK"), dialog),
                     new QPushButton(QStringLiteral("Mégsem"), dialog)};
    buttons.ok->setObjectName(QStringLiteral("OK"));
    buttons.megsem->setObjectName(QStringLiteral("Megsem"));
    row->addWidget(buttons.ok);
    row->addWidget(buttons.megsem);
    layout->addLayout(row);
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.megsem, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

bool acceptMaskedField(MaskedEdit *edit)
{
    if (edit->isComplete())
        return true;
    HibaBox(QStringLiteral("Nem megfelelő érték."));
    edit->setFocus();
    return false;
}

} // namespace kalmira
