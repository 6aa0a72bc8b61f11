/*
 * Small helpers that read nullable QVariant values from the database as text or numbers, falling
 * back to a given default on null, plus plain text routines and a rounding to thousands. Each
 * function stands alone. VarToEgesz throws through conversionFailed when the text does not parse,
 * and VarToSzam leaves the reading to amountFromStored.
 */
#include "foundation/seged.h"

#include "foundation/amount.h"
#include "foundation/error.h"

#include <QLocale>

#include <cmath>

namespace kalmira {
namespace {

// The message quotes the value's text and the caller's Hungarian phrase naming the target kind.
// Being noreturn, it lets callers skip a return after the call.
[[noreturn]] void conversionFailed(const QVariant &value, const char *kind)
{
    throw Error(QStringLiteral("A(z) '%1' érték nem alakítható %2.")
                    .arg(value.toString(), QString::fromUtf8(kind)));
}

} // namespace

QString VarToSzoveg(const QVariant &value, const QString &defaultText)
{
    return value.isNull() ? defaultText : value.toString();
}

// A double is rounded with lrint, which rounds halves to even in the default mode, so 2.5 gives 2.
// Any other type goes through its trimmed text: " 42 " gives 42, while "4.2" or a value out of int
// range throws.
int VarToEgesz(const QVariant &value, int defaultValue)
{
    if (value.isNull())
        return defaultValue;
    if (value.typeId() == QMetaType::Double)
        return int(std::lrint(value.toDouble()));
    bool ok = false;
    const int result = value.toString().trimmed().toInt(&ok);
    if (!ok)
        conversionFailed(value, "egész számmá");
    return result;
}

double VarToSzam(const QVariant &value, double defaultValue)
{
    return amountFromStored(value).value_or(defaultValue);
}

// Removes only U+0020; tabs and non-breaking spaces stay.
QString SzokozTorles(const QString &text)
{
    QString result = text;
    return result.remove(QLatin1Char(' '));
}

// Keeps digits, comma, minus and dot. For example, "-1 234,5 Ft" gives "-1234,5".
QString SzamKarakterek(const QString &text)
{
    QString result;
    for (QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
            c == QLatin1Char('-') || c == QLatin1Char('.'))
            result += c;
    return result;
}

QString KarakterCsere(const QVariant &value, QChar from, QChar to)
{
    return value.isNull() ? QString() : value.toString().replace(from, to);
}

// Each pass removes only the first character of the first occurrence, then searches again from the
// start. So "ab" in "aabb" gives "abb", then "bb". An empty piece returns early, because indexOf
// of an empty string always finds position 0.
QString KarakterTorles(const QString &piece, const QString &text)
{
    if (piece.isEmpty())
        return text;
    QString result = text;
    for (qsizetype at = result.indexOf(piece); at >= 0; at = result.indexOf(piece))
        result.remove(at, 1);
    return result;
}

int KarakterSzam(QChar character, const QString &text)
{
    return int(text.count(character));
}

// Empty fields are kept, so in "a;;b" field 2 is empty and field 3 is "b".
QString MezoKivesz(QChar separator, const QString &text, int n)
{
    const QStringList fields = text.split(separator);
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

// Every line, the last included, gets the separator after it. For example, "a\r\nb\n" with ", "
// gives "a, b, ". Empty text gives empty text.
QString SorokOsszefuz(const QString &text, const QString &separator)
{
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // a closing line break starts no further line
    QString result;
    for (const QString &line : lines)
        result += line + separator;
    return result;
}

// Characters in the unsafe set become '-', and non-ASCII characters other than the euro sign
// become '_'. The result is then lowercased, so "Ő Kft" gives "_-kft".
QString FajlNevKeszit(const QString &text)
{
    static const QString unsafe = QStringLiteral(" !\"#%&'*+/:?@\\");
    QString result;
    for (QChar c : text) {
        if (unsafe.contains(c))
            result += QLatin1Char('-');
        else if (c.unicode() > 0x7F && c != QChar(0x20AC)) // the euro sign is 128 in the code page
            result += QLatin1Char('_');
        else
            result += c;
    }
    return result.toLower();
}

int Honap(QDate date)
{
    return date.month();
}

// The amount is first rounded to a whole number. Below 500 it gives 1000, zero and negatives
// included. Otherwise it rounds to the thousand, so 1499 gives 1000 and 1500 gives 2000.
double EzresKerekites(double amount)
{
    const long long n = std::llrint(amount); // halves to the even neighbour
    if (n < 500)
        return 1000;
    const long long q = (n / 1000) * 1000;
    return double(n % 1000 >= 500 ? q + 1000 : q);
}

// The comparison is by code unit. An ending letter, digit or '?' gains a stop, while '.', ',' or
// '!' at the end does not.
QString WithFullStop(const QString &text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

} // namespace kalmira
