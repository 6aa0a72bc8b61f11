#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Amounts, rates and every other Number value: how the program holds them,
// reads them from the books and from what the user typed, and shows them.
namespace kalmira {

// A Number value as the program holds it: empty where the books hold null.
using Osszeg = std::optional<double>;

// The display formats of Number and running-number fields: "### ### ##0"
// groups digits by three with a space and shows no decimals, "### ### ##0.00"
// shows two, "00000" and "000" pad with zeros.
QString amountFormat();
QString rateFormat();

// A stored value: null is empty; a number is itself; a text is read in the
// storage's own notation ("12.5"). Any other text is no amount and throws
// Error: a bad value in the books is reported, never taken for 0.
Osszeg amountFromStored(const QVariant &value);
// The value to bind: a null of the Number kind for an empty amount.
QVariant amountToStored(const Osszeg &value);

// Reads an amount as the user typed it: a leading sign, digits, spaces (also
// no-break ones) between digit groups anywhere, at most one decimal comma.
// An empty or blank text is an empty amount. False, and value untouched,
// for anything else: letters, an exponent ("1e15"), a letter o for a zero
// ("12o00"), and a decimal point ("1.5"). A Hungarian user writes the decimal
// comma, and a point in an amount is as often a thousands separator
// ("1.500.000 Ft"); reading it either way would store a value a thousand
// times off without a word, so it is refused and the user types it again.
bool readAmount(const QString &text, Osszeg &value);

// The one text that refuses a typed value that is no amount.
QString amountRefusal();

// A value in one of the display formats. Halves round away from zero as the
// value is written in decimal (0.285 shows "0,29" in two decimals), not as
// its nearest binary fraction happens to fall.
QString FormatFloat(const QString &format, double value);

// A value as the user edits it: every digit it has, the decimal comma and no
// grouping ("12500,5").
QString amountEditText(double value);

} // namespace kalmira
