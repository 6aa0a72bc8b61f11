/*
 * Turns amounts into edit text and reads typed text back into numbers.
 */
#include "foundation/number_input.h"

#include "foundation/seged.h"

#include <QLocale>

#include <cmath>

namespace kalmira {

// Default locale without group separators, up to 15 significant digits.
QString numberInputText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

// Whitespace goes first; the text must parse in the default locale before it is converted.
std::optional<double> numberInputValue(const QString &text)
{
    QString compact;
    for (const QChar c : text)
        if (!c.isSpace())
            compact += c;
    bool ok = false;
    QLocale().toDouble(compact, &ok);
    if (!ok)
        return std::nullopt;
    return SzovegToSzam(compact);
}

bool SzamErtelmez(const QString &text, Osszeg &value)
{
    QString plain = text;
    // Spaces of all three kinds go and a comma becomes a point, so "1 234,5" reads as 1234.5;
    // blank text is a valid empty amount, while infinity or NaN fails.
    plain.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    if (plain.isEmpty()) {
        value = std::nullopt;
        return true;
    }
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = QLocale::c().toDouble(plain, &ok);
    ok = ok && std::isfinite(number);
    if (ok)
        value = number;
    return ok;
}

} // namespace kalmira
