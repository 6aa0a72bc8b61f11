/*
 * Builds the single amount prompt: ask seeds the field with the question's number, runs the dialog
 * modally and returns the stored m_value as a double only when accepted. OK is rewired: its accept
 * connection from addOkMegsem is dropped and it triggers the aElfogad action instead, which also
 * answers Return and Enter, so every way of confirming goes through aElfogadExecute. That method
 * reads the field as an amount and stores it before closing; on cancel m_value keeps the value
 * from setUp.
 */
#include "foundation/ui/inp_szam_dialog.h"

#include "foundation/amount.h"
#include "foundation/ui/amount_edit.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/input_dialog_parts.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmira {

Tfrm_Inp::Tfrm_Inp(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(this)), Edit1(new AmountEdit(QString(), this)),
      aElfogad(new QAction(this)), aMegsem(new QAction(this))
{
    setObjectName(QStringLiteral("frm_Inp"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    const OkMegsem buttons = addOkMegsem(this, layout);
    Edit1->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 20);

    // OK decides itself whether the dialog may close.
    buttons.ok->setDefault(true);
    // Without this, a click would both run the check and close the dialog through the accept
    // connection addOkMegsem made.
    disconnect(buttons.ok, nullptr, this, nullptr);
    aElfogad->setObjectName(QStringLiteral("aElfogad"));
    // Both Enter keys are bound to the action so that the keyboard goes through the same check as
    // the button.
    aElfogad->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    aMegsem->setObjectName(QStringLiteral("aMegsem"));
    aMegsem->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(aElfogad);
    addAction(aMegsem);
    connect(aElfogad, &QAction::triggered, this, &Tfrm_Inp::aElfogadExecute);
    connect(buttons.ok, &QPushButton::clicked, aElfogad, &QAction::trigger);
    connect(aMegsem, &QAction::triggered, this, &QDialog::reject);

    DialogConventions::apply(this, DialogConventions::Fixed);
}

void Tfrm_Inp::setUp(const QString &caption, const QString &prompt, double value)
{
    setWindowTitle(caption);
    Label1->setText(prompt);
    Edit1->setValue(value);
    Edit1->selectAll();
    m_value = value;
}

void Tfrm_Inp::aElfogadExecute()
{
    // A typo is refused, never replaced by the suggestion; so is an empty field.
    Osszeg typed;
    // When take fails, nothing is stored and the dialog stays open.
    if (!Edit1->take(typed))
        return;
    // A result that tests false carries no amount; it is refused with amountRefusal's message and
    // the focus returns to the field.
    if (!typed) {
        HibaBox(amountRefusal());
        Edit1->setFocus();
        return;
    }
    // The amount is stored before accept so that value() reads it once exec returns.
    m_value = *typed;
    accept();
}

QVariant Tfrm_Inp::ask(const Question &question, QWidget *parent)
{
    Tfrm_Inp dialog(parent);
    dialog.setUp(question.caption, question.text, question.value.toDouble());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.value();
}

} // namespace kalmira
