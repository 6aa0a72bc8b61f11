/*
 * Asks for one date through a DateField in a fixed-size dialog with OK as the default button.
 * setUp fills the field and m_date, accept lets the dialog close only on a date the field takes,
 * and ask chains the two for a Question.
 */
#include "foundation/ui/datumbe_dialog.h"

#include "foundation/clock.h"
#include "foundation/ui/date_field.h"
#include "foundation/ui/dialog_conventions.h"
#include "foundation/ui/input_dialog_parts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kalmira {

Tfrm_Datumbe::Tfrm_Datumbe(QWidget *parent) : QDialog(parent), eAlso(new DateField(this))
{
    setObjectName(QStringLiteral("frm_Datumbe"));
    eAlso->setObjectName(QStringLiteral("eAlso"));

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(eAlso);
    addOkMegsem(this, layout).ok->setDefault(true);

    DialogConventions::apply(this, DialogConventions::Fixed);
}

void Tfrm_Datumbe::setUp(QDate date, const QString &caption)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Dátum megadása") : caption);
    // An invalid or null date starts the field at today.
    eAlso->setDate(date.isValid() ? date : Clock::today());
    // Read back from the field, so date() before acceptance matches what the field shows.
    m_date = eAlso->date();
}

// A text that is no date keeps the dialog open; it never becomes a near date.
void Tfrm_Datumbe::accept()
{
    QDate typed;
    if (!eAlso->take(typed))
        return;
    m_date = typed;
    QDialog::accept();
}

QVariant Tfrm_Datumbe::ask(const Question &question, QWidget *parent)
{
    Tfrm_Datumbe dialog(parent);
    dialog.setUp(question.value.toDate(), question.caption);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.date();
}

} // namespace kalmira
