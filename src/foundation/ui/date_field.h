#pragma once

#include <QDate>
#include <QLineEdit>

namespace kalmira {

// The one field of a date. It shows "yyyy.MM.dd." and reads what is typed
// the Hungarian way (readTypedDate): "2026.05.31", "2026.5.31", "20260531".
// Up and Down step the year, month or day under the cursor. Tab and Enter
// leave it like any field, and coming back by the keyboard selects the whole
// date, so typing replaces it. A text that is no date (or none, where a date
// is required) stays as typed and is refused with dateRefusal() when Tab or
// Enter leaves the field and when the dialog reads it; it never becomes a
// near date.
class DateField : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    // Shows the date; an invalid one shows an empty field.
    void setDate(QDate date);
    // Whether an empty field is a valid answer (no date), as for an optional
    // date; by default a date is required.
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }

    // The date typed; an invalid QDate when the text is no date.
    QDate date() const;
    // The date typed (invalid for an allowed empty field); false, and date
    // untouched, when the text is refused.
    bool read(QDate &date) const;
    // As read, but a refused text is told: the error box says so and the
    // field takes the focus with its text selected.
    bool take(QDate &date);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void step(int direction);
    void refuse();

    bool m_emptyAllowed = false;
};

} // namespace kalmira
