/*
 * Runs the amount helpers through one data-driven test. Each row names an operation (reading typed
 * text, converting a stored value, formatting with a pattern, or producing edit text), an input,
 * an optional format, whether the call succeeds and the expected result. operations() switches on
 * the row's Op and checks the single call that operation stands for. Stored rows also convert back
 * with amountToStored, and Edit rows read their text back with readAmount, so those two operations
 * check round trips. A null double QVariant from none() stands for an absent amount, that is, an
 * Osszeg without a value.
 */
#include "foundation/amount.h"
#include "foundation/error.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace kalmira;
using namespace Qt::StringLiterals;

// The amount module as one table: what each operation makes of one input.
class TestAmount : public QObject
{
    Q_OBJECT

    enum Op
    {
        Read,   // readAmount(text): ok and the value (null: empty)
        Stored, // amountFromStored(value): ok (false: throws) and the value
        Show,   // FormatFloat(format, number): the text
        Edit,   // amountEditText(number): the text
    };

    // The values are streamed in the order of the addColumn calls: op, input, format, ok, result.
    // format is used only by Show rows.
    static void row(const char *name, Op op, const QVariant &input, bool ok, const QVariant &result,
                    const QString &format = {})
    {
        QTest::newRow(name) << int(op) << input << format << ok << result;
    }
    // A null QVariant of type double: for an ok row, result.isNull() then asks for an empty
    // Osszeg. Refused rows pass {} because their result is never read.
    static QVariant none() { return QVariant(QMetaType::fromType<double>()); }

private Q_SLOTS:
    void operations_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("result");

        // Spaces are accepted as digit grouping, and the comma as the decimal mark.
        row("read grouped", Read, u"12 500"_s, true, 12500.0);
        row("read decimal comma", Read, u"12500,5"_s, true, 12500.5);
        row("read negative", Read, u"-5000"_s, true, -5000.0);
        row("read plus sign", Read, u"+7"_s, true, 7.0);
        row("read exponent refused", Read, u"1e15"_s, false, {});
        row("read letter o refused", Read, u"12o00"_s, false, {});
        row("read empty is null", Read, u""_s, true, none());
        row("read blank is null", Read, u"   "_s, true, none());
        row("read spaces around", Read, u"  7 "_s, true, 7.0);
        // A point is as often a thousands separator as a decimal one here.
        row("read decimal point refused", Read, u"1.5"_s, false, {});
        row("read dotted thousands refused", Read, u"1.500.000"_s, false, {});
        row("read grouped with comma", Read, u"1 234,5"_s, true, 1234.5);
        // A no-break space and a narrow no-break space also group digits.
        row("read no-break space", Read, u"1\u00a0000"_s, true, 1000.0);
        row("read narrow no-break space", Read, u"1\u202f000"_s, true, 1000.0);
        row("read leading comma", Read, u",5"_s, true, 0.5);
        row("read two commas refused", Read, u"1,2,3"_s, false, {});
        row("read sign alone refused", Read, u"-"_s, false, {});
        row("read sign inside refused", Read, u"5-3"_s, false, {});
        row("read currency refused", Read, u"12 500 Ft"_s, false, {});
        row("read letters refused", Read, u"abc"_s, false, {});
        row("read infinity refused", Read, u"inf"_s, false, {});

        row("stored null", Stored, none(), true, none());
        row("stored real", Stored, 12.5, true, 12.5);
        row("stored integer", Stored, qlonglong(42), true, 42.0);
        row("stored numeric text", Stored, u" 12.5"_s, true, 12.5);
        row("stored text no number", Stored, u"abc"_s, false, {});
        row("stored comma text", Stored, u"12,5"_s, false, {});

        // amountFormat shows whole numbers grouped by spaces, and rateFormat shows two decimals
        // after a comma.
        const QString amount = amountFormat();
        const QString rate = rateFormat();
        row("show zero", Show, 0.0, true, u"0"_s, amount);
        row("show grouped", Show, 1234567.0, true, u"1 234 567"_s, amount);
        // Halves round away from zero: 12750.5 gives 12 751, 2.5 gives 3 and -0.5 gives -1, while
        // -0.4 gives 0 with no minus sign.
        row("show half up", Show, 12750.5, true, u"12 751"_s, amount);
        row("show two and a half", Show, 2.5, true, u"3"_s, amount);
        row("show negative", Show, -85000.4, true, u"-85 000"_s, amount);
        row("show negative half away", Show, -0.5, true, u"-1"_s, amount);
        row("show negative to zero", Show, -0.4, true, u"0"_s, amount);
        // As binary doubles, 0.285 and 1.005 lie just below these values, yet they round up as
        // their decimal text suggests.
        row("show 0.285 as written", Show, 0.285, true, u"0,29"_s, rate);
        row("show 1.005 as written", Show, 1.005, true, u"1,01"_s, rate);
        row("show rate", Show, 1234.5, true, u"1 234,50"_s, rate);
        // Rounding 999.995 carries into a new group: 1 000,00.
        row("show carry into group", Show, 999.995, true, u"1 000,00"_s, rate);
        row("show huge", Show, 1e20, true, u"100 000 000 000 000 000 000"_s, amount);
        // Not a number gives empty text.
        row("show not a number", Show, std::numeric_limits<double>::quiet_NaN(), true, u""_s,
            amount);
        // A pattern of zeros pads the number to its width and never cuts a longer number.
        row("show padded", Show, 1.0, true, u"00001"_s, u"00000"_s);
        row("show wider than padding", Show, 123456.0, true, u"123456"_s, u"00000"_s);
        row("show three", Show, 7.0, true, u"007"_s, u"000"_s);

        row("edit decimals", Edit, 12500.5, true, u"12500,5"_s);
        row("edit negative", Edit, -5000.0, true, u"-5000"_s);
        row("edit every digit", Edit, 1234.56789, true, u"1234,56789"_s);
        row("edit tenth", Edit, 0.1, true, u"0,1"_s);
        row("edit huge", Edit, 1e20, true, u"100000000000000000000"_s);
    }
    void operations()
    {
        QFETCH(int, op);
        QFETCH(QVariant, input);
        QFETCH(QString, format);
        QFETCH(bool, ok);
        QFETCH(QVariant, result);
        switch (Op(op)) {
        case Read: {
            // The value starts at 99 so a refused read can be shown to leave it alone.
            Osszeg value = 99.0;
            QCOMPARE(readAmount(input.toString(), value), ok);
            if (!ok)
                QCOMPARE(value, Osszeg(99.0)); // a refusal leaves the value alone
            else if (result.isNull())
                QVERIFY(!value.has_value());
            else
                QCOMPARE(value, Osszeg(result.toDouble()));
            break;
        }
        case Stored:
            if (!ok) {
                // Stored text is read with a point as the decimal mark, so "12,5" and non-numeric
                // text throw Error.
                QVERIFY_THROWS_EXCEPTION(Error, amountFromStored(input));
            } else {
                const Osszeg value = amountFromStored(input);
                QCOMPARE(value.has_value(), !result.isNull());
                if (value)
                    QCOMPARE(*value, result.toDouble());
                // and back: what is bound for it
                QCOMPARE(amountToStored(value).isNull(), result.isNull());
            }
            break;
        case Show:
            QCOMPARE(FormatFloat(format, input.toDouble()), result.toString());
            break;
        case Edit: {
            // Edit text has no grouping and keeps every significant digit.
            const QString text = amountEditText(input.toDouble());
            QCOMPARE(text, result.toString());
            // The edit text reads back as the very same value.
            Osszeg back;
            // Reading the edit text back must succeed and give exactly the input value.
            QVERIFY(readAmount(text, back));
            QCOMPARE(back, Osszeg(input.toDouble()));
            break;
        }
        }
    }
};

QTEST_GUILESS_MAIN(TestAmount)
#include "test_amount.moc"
