/*
 * Translates a field's mask text, written as "pattern;saveLiterals;blank", into a Qt input mask
 * and converts between what the edit box shows and what is stored. parse() splits the text into
 * the struct's three parts, and the other methods read them. slotsOf() lays the pattern out as one
 * slot per shown character, either a mask code or a literal. value() and display() walk that
 * layout in step with the text, so the stored value drops the literals and the shown text puts
 * them back. Both pass text through unchanged when literals are saved with the value.
 */
#include "foundation/edit_mask.h"

#include <QList>

namespace kalmira {
namespace {

// One shown position of the pattern. Case markers take no position, so slot i matches character i
// of the edit box's text.
struct Slot
{
    QChar code; // mask character; null for a literal
    QChar literal;
};

QList<Slot> slotsOf(const QString &pattern)
{
    QList<Slot> result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A backslash makes the next character a literal even when it is a mask code. A trailing
        // lone backslash falls to the last branch and is kept as a literal backslash.
        if (c == QLatin1Char('\\') && i + 1 < pattern.size())
            result.append({QChar(), pattern[++i]});
        else if (QStringLiteral("09#LlAaCc").contains(c))
            result.append({c, QChar()});
        else if (c != QLatin1Char('>') && c != QLatin1Char('<') && c != QLatin1Char('!'))
            result.append({QChar(), c});
    }
    return result;
}

// Maps this mask's codes to Qt input mask codes, where '0' and '9' swap meaning: Qt's '9' is a
// required digit and its '0' an optional one. 'c', the only code left, becomes 'x', an optional
// character of any kind.
QChar qtCode(QChar code)
{
    switch (code.toLatin1()) {
    case '0':
        return QLatin1Char('9');
    case '9':
        return QLatin1Char('0');
    case '#':
        return QLatin1Char('#');
    case 'L':
        return QLatin1Char('A');
    case 'l':
        return QLatin1Char('a');
    case 'A':
        return QLatin1Char('N');
    case 'a':
        return QLatin1Char('n');
    case 'C':
        return QLatin1Char('X');
    default:
        return QLatin1Char('x');
    }
}

} // namespace

EditMask EditMask::parse(const QString &mask)
{
    EditMask result;
    // For "000;0;_" the pattern is "000", literals are not saved and the blank is '_'. A missing
    // part leaves that member as it was.
    const QStringList parts = mask.split(QLatin1Char(';'));
    result.pattern = parts.value(0);
    if (parts.size() > 1)
        result.saveLiterals = parts[1].trimmed() != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty())
        result.blank = parts[2][0];
    return result;
}

QString EditMask::qtInputMask() const
{
    if (isEmpty())
        return {};
    static const QString qtSpecial = QStringLiteral("AaNnXx9D0d#HhBb><!\\[]{}");
    QString result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            result += QLatin1Char('\\');
            result += pattern[++i];
        } else if (QStringLiteral("09#LlAaCc").contains(c)) {
            result += qtCode(c);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            result += c;
        } else {
            // A literal that Qt reads as a code, such as 'D', gets a backslash so Qt shows it as
            // written.
            if (qtSpecial.contains(c))
                result += QLatin1Char('\\');
            result += c;
        }
    }
    return result + QLatin1Char(';') + blank;
}

QString EditMask::value(const QString &displayText) const
{
    if (isEmpty() || saveLiterals)
        return displayText;
    // Pattern "00\-00" with "12-34" shown gives "1234". With '_' as the blank, "1_-34" gives
    // "134".
    const QList<Slot> layout = slotsOf(pattern);
    QString result;
    for (qsizetype i = 0; i < displayText.size() && i < layout.size(); ++i)
        if (!layout[i].code.isNull() && displayText[i] != blank)
            result += displayText[i];
    return result.trimmed();
}

QString EditMask::display(const QString &value) const
{
    if (isEmpty() || saveLiterals)
        return value;
    // For the same pattern, "1234" shows as "12-34". A shorter "12" fills its missing slots with
    // spaces and shows as "12-  ".
    QString result;
    qsizetype next = 0;
    for (const Slot &slot : slotsOf(pattern)) {
        if (slot.code.isNull())
            result += slot.literal;
        else
            result += next < value.size() ? value[next++] : QChar(QLatin1Char(' '));
    }
    return result;
}

} // namespace kalmira
