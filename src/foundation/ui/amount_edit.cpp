#include "foundation/ui/amount_edit.h"

#include "foundation/prompt.h"

#include <QFocusEvent>
#include <QTimer>

namespace kalmira {

AmountEdit::AmountEdit(const QString &format, QWidget *parent) : QLineEdit(parent), m_format(format)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AmountEdit::setValue(Osszeg value)
{
    m_value = value;
    display(hasFocus());
}

bool AmountEdit::read(Osszeg &value) const
{
    if (text() == m_shown) {
        value = m_value;
        return true;
    }
    return readAmount(text(), value);
}

bool AmountEdit::take(Osszeg &value)
{
    if (read(value))
        return true;
    refuse();
    return false;
}

void AmountEdit::display(bool editing)
{
    if (!m_value)
        m_shown.clear();
    else
        m_shown = editing || m_format.isEmpty() ? amountEditText(*m_value)
                                                : FormatFloat(m_format, *m_value);
    setText(m_shown);
}

void AmountEdit::refuse()
{
    HibaBox(amountRefusal());
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void AmountEdit::focusInEvent(QFocusEvent *event)
{
    if (text() == m_shown)
        display(true);
    QLineEdit::focusInEvent(event);
    // Entered by the keyboard or in a dialog just opened, the value is
    // selected, so that typing replaces it instead of adding to it.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Osszeg typed;
    if (!read(typed)) {
        // Tab or Enter moved on from a typo: say so once the focus has
        // settled. A click elsewhere (Mégsem) or another window says nothing;
        // the dialog refuses the text when it reads it.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, [this] {
                Osszeg again;
                if (!read(again) && isVisible())
                    refuse();
            });
        return;
    }
    m_value = typed;
    display(false);
}

} // namespace kalmira
