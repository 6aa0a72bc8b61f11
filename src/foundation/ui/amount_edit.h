#pragma once

#include "foundation/amount.h"

#include <QLineEdit>

namespace kalmira {

// The one edit of a Number field. It shows the value in its display format
// ("### ### ##0") while it lies still and with every digit and the decimal
// comma while it has the focus. What the user types is read by readAmount;
// a text that is no amount stays as typed, is never dropped or taken for 0,
// and is refused with amountRefusal() when Tab or Enter leaves the field and
// when the dialog reads it.
class AmountEdit : public QLineEdit
{
    Q_OBJECT
public:
    // An empty format shows the value as it is edited, also while the field
    // lies still.
    explicit AmountEdit(const QString &format, QWidget *parent = nullptr);
    explicit AmountEdit(QWidget *parent = nullptr) : AmountEdit(amountFormat(), parent) {}

    void setValue(Osszeg value);
    // The value shown or typed; false, and value untouched, when the text is
    // no amount.
    bool read(Osszeg &value) const;
    // As read, but a text that is no amount is refused: the error box says
    // so and the field takes the focus with its text selected.
    bool take(Osszeg &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void display(bool editing);
    void refuse();

    QString m_format;
    Osszeg m_value;
    QString m_shown; // the text last shown for m_value; anything else was typed
};

} // namespace kalmira
