#include "foundation/display_format.h"

#include "foundation/error.h"

#include <QDate>

namespace kalmira {

QString displayDate(const QVariant &stored)
{
    const QDate date = schema::dateOfStored(stored);
    if (!date.isValid())
        return stored.toString();
    // DisplayDateFormat written by hand for the years of four digits: Qt's
    // formatter parses the format anew for every date.
    if (date.year() < 1000 || date.year() > 9999)
        return date.toString(QString::fromLatin1(DisplayDateFormat));
    const auto put = [](char16_t *at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = char16_t(u'0' + value % 10);
    };
    QString text(11, Qt::Uninitialized);
    auto *at = reinterpret_cast<char16_t *>(text.data());
    put(at, date.year(), 4);
    at[4] = u'.';
    put(at + 5, date.month(), 2);
    at[7] = u'.';
    put(at + 8, date.day(), 2);
    at[10] = u'.';
    return text;
}

QString displayText(const schema::Field &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (field.kind) {
    case schema::Kind::Number: {
        // A text in a Number field that is no number shows as it is, not as 0.
        Osszeg number;
        try {
            number = amountFromStored(value);
        } catch (const Error &) {
            return value.toString();
        }
        if (!number)
            return {};
        return field.format.isEmpty() ? amountEditText(*number)
                                      : FormatFloat(field.format, *number);
    }
    case schema::Kind::LongInt:
    case schema::Kind::AutoInc:
        return field.format.isEmpty() ? value.toString()
                                      : FormatFloat(field.format, value.toDouble());
    case schema::Kind::Date:
        return displayDate(value);
    case schema::Kind::Alpha:
        break;
    }
    return value.toString();
}

} // namespace kalmira
