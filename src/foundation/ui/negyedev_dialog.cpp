/*
 * A modal dialog for one quarter code typed into a masked field, with OK and cancel buttons. The
 * static ask fills the field from the question's value, runs the dialog modally and returns the
 * edited text. On cancel it returns an invalid QVariant. OK closes the dialog only when
 * acceptMaskedField approves the field, so ask never returns text that the field refused.
 */
#include "foundation/ui/negyedev_dialog.h"

#include "foundation/input_prompts.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/input_dialog_parts.h"
#include "foundation/ui/masked_edit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kalmira {

Tfrm_Negyedev::Tfrm_Negyedev(QWidget *parent) : QDialog(parent), eNegyedev(new MaskedEdit(this))
{
    setObjectName(QStringLiteral("frm_Negyedev"));
    setWindowTitle(QStringLiteral("Negyedév megadás"));
    eNegyedev->setObjectName(QStringLiteral("eNegyedev"));
    eNegyedev->setEditMask(QString::fromLatin1(NegyedevMaszk));
    // The field is as wide as the sample "0000.0" in its own font plus 24 pixels, so a full code
    // fits without scrolling.
    eNegyedev->setMinimumWidth(
        eNegyedev->fontMetrics().horizontalAdvance(QStringLiteral("0000.0")) + 24);

    auto *label = new QLabel(QStringLiteral("negyedév"), this);
    label->setBuddy(eNegyedev);
    auto *layout = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(eNegyedev);
    addOkMegsem(this, layout);

    DialogConventions::apply(this, DialogConventions::EnterMovesFocus);
}

void Tfrm_Negyedev::setNegyedev(const QString &negyedev)
{
    eNegyedev->setValue(negyedev);
}

QString Tfrm_Negyedev::negyedev() const
{
    return eNegyedev->value();
}

void Tfrm_Negyedev::accept()
{
    // When acceptMaskedField returns false the dialog stays open and exec keeps running.
    if (acceptMaskedField(eNegyedev))
        QDialog::accept();
}

QVariant Tfrm_Negyedev::ask(const Question &question, QWidget *parent)
{
    Tfrm_Negyedev dialog(parent);
    dialog.setNegyedev(question.value.toString());
    // Any result other than Accepted, closing the window included, counts as cancel.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.negyedev();
}

} // namespace kalmira
