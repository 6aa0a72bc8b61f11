#include "foundation/typed_date.h"

#include "foundation/display_format.h"

#include <QRegularExpression>

namespace kalmira {
namespace {

// The year, month and day with their places in the text, or nothing.
struct Parts
{
    QRegularExpressionMatch match;
    bool valid() const { return match.hasMatch(); }
};

Parts split(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral(
        "^\\s*(\\d{4})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*[./]?\\s*$"));
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{4})(\\d{2})(\\d{2})\\s*$"));
    QRegularExpressionMatch match = dotted.match(text);
    if (!match.hasMatch())
        match = digits.match(text);
    return {match};
}

} // namespace

bool readTypedDate(const QString &text, QDate &date)
{
    const Parts parts = split(text);
    if (!parts.valid())
        return false;
    const int year = parts.match.captured(1).toInt();
    const QDate read(year, parts.match.captured(2).toInt(), parts.match.captured(3).toInt());
    if (!read.isValid() || year < 1900)
        return false;
    date = read;
    return true;
}

QString typedDateText(QDate date)
{
    return date.isValid() ? date.toString(QString::fromLatin1(DisplayDateFormat)) : QString();
}

int typedDateSection(const QString &text, int position)
{
    const Parts parts = split(text);
    if (!parts.valid())
        return -1;
    // A position up to the end of a part belongs to it, so the cursor just
    // after the year still steps the year.
    for (int section = 0; section < 2; ++section)
        if (position <= parts.match.capturedEnd(section + 1))
            return section;
    return 2;
}

QString dateRefusal(const QString &typed)
{
    const QString shown = typed.trimmed();
    if (shown.isEmpty())
        return QStringLiteral("Nincs megadva a dátum.");
    return QStringLiteral("„%1” nem érvényes dátum.").arg(shown);
}

} // namespace kalmira
