#include "foundation/ui/date_field.h"

#include "foundation/prompt.h"
#include "foundation/typed_date.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace kalmira {

DateField::DateField(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(20);
}

void DateField::setDate(QDate date)
{
    setText(typedDateText(date));
}

QDate DateField::date() const
{
    QDate typed;
    return readTypedDate(text(), typed) ? typed : QDate();
}

bool DateField::read(QDate &date) const
{
    if (m_emptyAllowed && text().trimmed().isEmpty()) {
        date = QDate();
        return true;
    }
    return readTypedDate(text(), date);
}

bool DateField::take(QDate &date)
{
    if (read(date))
        return true;
    refuse();
    return false;
}

void DateField::refuse()
{
    HibaBox(dateRefusal(text()));
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

QSize DateField::sizeHint() const
{
    // Room for the whole date and a little more, whatever the font.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("2026.05.31.")) + 16,
                     QLineEdit::sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

void DateField::step(int direction)
{
    QDate current;
    if (!readTypedDate(text(), current))
        return;
    const int section = typedDateSection(text(), cursorPosition());
    const QDate stepped = section == 0   ? current.addYears(direction)
                          : section == 1 ? current.addMonths(direction)
                                         : current.addDays(direction);
    if (stepped.year() < 1900 || stepped.year() > 9999)
        return;
    setDate(stepped);
    // The stepped part stays selected, as a spin box shows it.
    static constexpr int starts[] = {0, 5, 8};
    static constexpr int lengths[] = {4, 2, 2};
    setSelection(starts[section], lengths[section]);
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            step(event->key() == Qt::Key_Up ? 1 : -1);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back by the keyboard, or into a dialog just opened, selects the
    // date so that typing replaces it; a click places the cursor.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    QDate typed;
    if (!read(typed)) {
        // Tab or Enter moved on from a date that is none: say so once the
        // focus has settled. A click elsewhere (Mégsem) says nothing; the
        // dialog refuses the text when it reads it.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, [this] {
                QDate again;
                if (!read(again) && isVisible())
                    refuse();
            });
        return;
    }
    if (typed.isValid())
        setDate(typed);
}

} // namespace kalmira
