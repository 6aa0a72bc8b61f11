#include "foundation/display_format.h"

#include "foundation/error.h"

#include <QDate>

namespace kalmira {

QString displayDate(const QVariant &stored)
{
    const QDate date = schema::dateOfStored(stored);
    return date.isValid() ? date.toString(QString::fromLatin1(DisplayDateFormat))
                          : stored.toString();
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
