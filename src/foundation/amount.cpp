/*
 * Converts Number values between stored QVariants, typed text and display text. readAmount removes
 * grouping spaces and checks the shape of the text itself (a sign, digits, one comma) before it
 * hands a point-decimal string to the C locale, so the user's locale settings never decide what a
 * typed amount means. FormatFloat and amountEditText both start from shortestDigits, the shortest
 * decimal that reads back as the same double. FormatFloat rounds those written digits with
 * incremented, then pads, groups and signs them as the format string asks.
 */
#include "foundation/amount.h"

#include "foundation/error.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kalmira {
namespace {

bool isGroupSpace(QChar c)
{
    // Every kind of space counts as a group separator, so "1 500", "1 500" with a no-break space,
    // and a tab between groups all read the same.
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c.isSpace();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits of a non-negative value as the shortest decimal that reads back
// as the same double, without exponent ("0.285", "1e+20" never appears).
QString shortestDigits(double magnitude)
{
    // FloatingPointShortest with 'f' gives the fewest digits that round-trip and never an
    // exponent: 0.285 comes out as "0.285", not as its longer binary expansion.
    return QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
}

// Adds one to a string of decimal digits ("199" gives "200", "99" gives "100").
QString incremented(QString digits)
{
    // Walks from the last digit, turning each 9 into 0 as the carry moves left, and stops at the
    // first digit that can take the one.
    for (qsizetype at = digits.size() - 1; at >= 0; --at) {
        if (digits[at] != QLatin1Char('9')) {
            digits[at] = QChar(digits[at].unicode() + 1);
            return digits;
        }
        digits[at] = QLatin1Char('0');
    }
    // Every digit was 9 and is now 0, so a new leading 1 is needed: "99" becomes "00" and then
    // "100".
    return QLatin1Char('1') + digits;
}

} // namespace

QString amountFormat()
{
    return QStringLiteral("### ### ##0");
}

QString rateFormat()
{
    return QStringLiteral("### ### ##0.00");
}

Osszeg amountFromStored(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    // A text value is read with the C locale, so the point is the decimal sign whatever the user's
    // locale is; any other type goes through QVariant's own conversion.
    const double number = value.typeId() == QMetaType::QString
                              ? QLocale::c().toDouble(value.toString().trimmed(), &ok)
                              : value.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("A(z) '%1' érték nem alakítható számmá.").arg(value.toString()));
    return number;
}

QVariant amountToStored(const Osszeg &value)
{
    // An empty amount binds as a null typed as double, not as an untyped null.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

bool readAmount(const QString &text, Osszeg &value)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text)
        if (!isGroupSpace(c))
            plain += c;
    // Text that held only spaces clears the amount and counts as read.
    if (plain.isEmpty()) {
        value.reset();
        return true;
    }
    qsizetype at = 0;
    // Only one leading sign is skipped; a second sign reaches the loop and refuses the text.
    if (plain[0] == QLatin1Char('-') || plain[0] == QLatin1Char('+'))
        ++at;
    int digits = 0;
    int commas = 0;
    // The first comma becomes a point for the C locale. A second comma, a point or any other
    // character refuses the text: "1,5" reads 1.5, while "1,5,0" and "1.5" return false.
    for (; at < plain.size(); ++at) {
        if (isDigit(plain[at]))
            ++digits;
        else if (plain[at] == QLatin1Char(',') && ++commas == 1)
            plain[at] = QLatin1Char('.');
        else
            return false;
    }
    // A sign or a comma alone, such as "-" or ",", has no digits.
    if (digits == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(plain, &ok);
    // A digit string too long for a double would give an infinite value; it is refused rather than
    // stored.
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

QString amountRefusal()
{
    return QStringLiteral("Nem megfelelő érték.");
}

QString FormatFloat(const QString &format, double value)
{
    if (!std::isfinite(value))
        return {};
    // With "### ### ##0.00", decimals is 2, the integer pattern has one zero and spaces, so the
    // output is grouped. With "00000", decimals is 0 and zeros is 5.
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    const QString integerPart = dot < 0 ? format : format.left(dot);
    const int zeros = int(integerPart.count(QLatin1Char('0')));
    const bool grouped = integerPart.contains(QLatin1Char(' '));

    const QString written = shortestDigits(std::abs(value));
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? written : written.left(point);
    QString fraction = point < 0 ? QString() : written.mid(point + 1);
    // Example: 0.285 at two decimals has whole "0" and fraction "285". The digit at index 2 is
    // '5', so incremented("028") gives "029", which splits into "0" and "29", giving "0,29". A
    // carry can lengthen the whole part: 9.995 gives "999", which becomes "1000", then "10" and
    // "00".
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (roundUp) {
        const QString sum = incremented(whole + fraction);
        whole = sum.left(sum.size() - decimals);
        fraction = sum.right(decimals);
    }
    const QString shown = whole + fraction;
    // Checks whether the rounded digits are all zero, so that a value like -0.004 at two decimals
    // shows "0,00" without a minus sign.
    const bool zero =
        std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    // Pads on the left to the format's count of zeros: 7 under "00000" becomes "00007".
    whole = whole.rightJustified(zeros, QLatin1Char('0'));
    // Spaces go in every three digits counted from the right. Inserting from the right end first
    // keeps the earlier positions valid: "1234567" becomes "1 234 567".
    if (grouped)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char(' '));
    QString text = whole;
    if (decimals > 0)
        text += QLatin1Char(',') + fraction;
    return value < 0 && !zero ? QLatin1Char('-') + text : text;
}

QString amountEditText(double value)
{
    if (!std::isfinite(value))
        return {};
    // No rounding here, only point to comma: -12500.5 gives "-12500,5". A negative zero writes "0"
    // and gets no sign.
    QString text = shortestDigits(std::abs(value));
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return value < 0 && text != QLatin1String("0") ? QLatin1Char('-') + text : text;
}

} // namespace kalmira
