// The HTML page of a ledger view, compared byte for byte.
#include "exchange/html_page.h"
#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/paged_table_model.h"
#include "foundation/schema.h"
#include "foundation/windows1250.h"
#include "support/books_fixture.h"

#include <QBuffer>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kWritten(QDate(2006, 5, 31), QTime(14, 5, 9));

// The expense ledger's view: number, date, description, amount in a 400-pixel grid.
HtmlLayout expenseLayout(const QString &summed = u"osszeg"_s)
{
    // Each column is a field, its heading and its width in pixels; 400 is the grid's width, and
    // the last text names the summed fields. As shares of 400 the widths are 10%, 20%, 37.5%
    // rounded to 38%, and 25%.
    return {u"Kiadások"_s,
            {{u"kiadas"_s, u"kiadás"_s, 40},
             {u"datum"_s, u"dátum"_s, 80},
             {u"leiras"_s, u"leírás"_s, 150},
             {u"osszeg"_s, u"összeg"_s, 100}},
            400,
            summed};
}

QList<ModelColumn> expenseColumns()
{
    // The view's columns in the layout's order; only their field names are given.
    return {{u"kiadas"_s, {}}, {u"datum"_s, {}}, {u"leiras"_s, {}}, {u"osszeg"_s, {}}};
}

QByteArray crlf(const QByteArrayList &lines)
{
    // Joins the lines with CRLF and ends the last one with CRLF too, as the page writes them.
    return lines.join("\r\n") + "\r\n";
}

// The texts of the body rows' cells, a row a list.
QList<QStringList> bodyCells(const QByteArray &page)
{
    // Data cells are the lines that start with a td width attribute and have no bgcolor, since
    // only the grey header and total cells carry one. Rows left with no cells, the header and the
    // totals, are dropped.
    QList<QStringList> rows;
    for (const QByteArray &line : page.split('\n')) {
        if (line.startsWith("  <tr>"))
            rows.append(QStringList());
        else if (line.startsWith("    <td width=") && !line.contains("bgcolor")) {
            // 9 is the length of size="1">, so from points at the first character of the cell's
            // text.
            const int from = int(line.indexOf("size=\"1\">")) + 9;
            QByteArray text = line.mid(from, line.indexOf("</font>") - from);
            text.replace("<p align=\"right\">", "");
            rows.last() << QString::fromLatin1(text);
        }
    }
    rows.removeIf([](const QStringList &row) { return row.isEmpty(); });
    return rows;
}

} // namespace

// init opens its own html books for each test and cleanup closes them, so each test starts from an
// empty kiadas.
class TestHtmlPage : public QObject, test::BooksFixture
{
    Q_OBJECT

    void addExpense(int number, const QString &date, const QString &text, const QVariant &amount)
    {
        // The period is the date's year and month without the dash: 2006-05-02 gives 200605.
        db->exec(u"INSERT INTO kiadas (kiadas, idoszak, datum, leiras, osszeg, lezarva) "
                 "VALUES (:n, :i, :d, :l, :o, 'N')"_s,
                 {{u"n"_s, number},
                  {u"i"_s, QString(date).remove(u'-').left(6)},
                  {u"d"_s, date},
                  {u"l"_s, text},
                  {u"o"_s, amount}});
    }
    QByteArray page(PagedTableModel &model, const HtmlLayout &layout,
                    const std::function<void(int)> &progress = {})
    {
        // The page goes to an in-memory buffer and is always stamped with kWritten.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeHtmlPage(buffer, model, layout, kWritten, progress);
        return buffer.data();
    }

private Q_SLOTS:
    void init() { openBooks(u"html"_s); }
    void cleanup() { closeBooks(); }

    // The page's bytes: letters of the code page as one byte each, every
    // other character (a pair of surrogates is one) as a numeric reference,
    // anywhere in the text and after bytes already written.
    void codePageBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << u"<td> 12,5"_s << "<td> 12,5"_ba;
        QTest::newRow("hungarian") << u"Árvíztűrő tükörfúrógép"_s
                                   << "\xc1rv\xedzt\xfbr\xf5 t\xfck\xf6rf\xfar\xf3g\xe9p"_ba;
        QTest::newRow("first and last") << u"→x€→"_s << "&#8594;x\x80&#8594;"_ba;
        QTest::newRow("beyond the first plane") << u"a\U0001F600b"_s << "a&#128512;b"_ba;
        // A lone surrogate half becomes a reference to 65533, the replacement character.
        QTest::newRow("half a pair") << (u"a"_s + QChar(0xD800) + u"b"_s) << "a&#65533;b"_ba;
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void codePageBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // The callback turns a character the code page lacks into a numeric reference such as
        // &#8594;.
        const auto reference = [](char32_t c) {
            return "&#" + QByteArray::number(quint32(c)) + ';';
        };
        QCOMPARE(toWindows1250(text, reference), bytes);
        QByteArray after = "<p>"_ba;
        // appendWindows1250 must add the same bytes after what the buffer already holds.
        appendWindows1250(text, after, reference);
        QCOMPARE(after, "<p>"_ba + bytes);
    }

    void pageOfTwoRowsByteForByte()
    {
        // The description needs all four escapes. The amount rounds to a whole number with spaces
        // between the thousands, so 1234567.6 gives 1 234 568, and the null amount gives an empty
        // cell.
        addExpense(1, u"2006-05-02"_s, u"Tőke <és> kamat & \"díj\""_s, 1234567.6);
        addExpense(2, u"2006-05-20"_s, u"Bérleti díj → május"_s, QVariant());
        PagedTableModel model(*db, schema::table(u"kiadas"_s), expenseColumns());
        model.refresh();

        // Numeric columns are right-aligned, their headings included, and the number 1 shows as
        // 00001. The grey total row is empty except under osszeg, whose sum 1 234 568 counts the
        // null as nothing. The row count and the fixed time follow.
        const QByteArray expected = crlf({
            "<html>",
            "",
            "<head>",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">",
            "<title>Kiad\xe1sok</title>",
            "<meta name=\"GENERATOR\" content=\"Tervane Bt. Grid2Html\">",
            "</head>",
            "",
            "<body>",
            "<p><strong><font face=\"Verdana\" size=\"2\">Kiad\xe1sok</font></strong></p>",
            "<p><strong><font face=\"Verdana\" size=\"1\"></font></strong></p>",
            "<div align=\"center\"><center>",
            "",
            "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"90%\">",
            "  <tr>",
            "    <td width=\"10%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\">kiad\xe1s</strong></font></td>",
            "    <td width=\"20%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "d\xe1tum</strong></font></td>",
            "    <td width=\"38%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "le\xedr\xe1s</strong></font></td>",
            "    <td width=\"25%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\">\xf6sszeg</strong></font></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"10%\"><font face=\"Verdana\" size=\"1\"><p "
            "align=\"right\">00001</font></td>",
            "    <td width=\"20%\"><font face=\"Verdana\" size=\"1\">2006.05.02.</font></td>",
            "    <td width=\"38%\"><font face=\"Verdana\" size=\"1\">T\xf5ke &lt;\xe9s&gt; kamat "
            "&amp; &quot;d\xedj&quot;</font></td>",
            "    <td width=\"25%\"><font face=\"Verdana\" size=\"1\"><p align=\"right\">1 234 568"
            "</font></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"10%\"><font face=\"Verdana\" size=\"1\"><p "
            "align=\"right\">00002</font></td>",
            "    <td width=\"20%\"><font face=\"Verdana\" size=\"1\">2006.05.20.</font></td>",
            "    <td width=\"38%\"><font face=\"Verdana\" size=\"1\">B\xe9rleti d\xedj &#8594; "
            "m\xe1jus"
            "</font></td>",
            "    <td width=\"25%\"><font face=\"Verdana\" size=\"1\"><p "
            "align=\"right\"></font></td>",
            "  </tr>",
            "  <tr>",
            "    <td width=\"10%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\"></strong></font></td>",
            "    <td width=\"20%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "</strong></font></td>",
            "    <td width=\"38%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "</strong></font></td>",
            "    <td width=\"25%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\">1 234 568</strong></font></td>",
            "  </tr>",
            "</table>",
            "</center></div>",
            "",
            "<p><font face=\"Verdana\" size=\"1\">\xd6sszesen 2 sor.</font></p>",
            "",
            "<p><font face=\"Verdana\" size=\"1\">2006.05.31 14:05:09</font></p>",
            "",
            "<p><font face=\"Courier New\" size=\"1\">Kalmira 1.0.0.1</font></p>",
            "",
            "</body>",
            "</html>",
        });
        const QByteArray written = page(model, expenseLayout());
        // Comparing the split lines first makes a failure show the first line that differs instead
        // of two whole pages.
        QCOMPARE(written.split('\n'), expected.split('\n')); // a differing line shows itself
        QCOMPARE(written, expected);
    }

    // No rows: the header, a total row of zeros in the summed columns, 0 rows.
    void emptyViewGivesZeroTotals()
    {
        // The layout sums novelo, csokkento and adoeloleg, which the view lacks; only summed
        // columns that are shown get a total. Against 523, 50 gives 9.56 and rounds to 10, 150
        // gives 28.68 and rounds to 29, and 100 gives 19.12 and rounds to 19.
        PagedTableModel model(
            *db, schema::table(u"bevetel"_s),
            {{u"bevetel"_s, {}}, {u"leiras"_s, {}}, {u"osszeg"_s, {}}, {u"adoalap"_s, {}}});
        model.refresh();
        const HtmlLayout layout{u"Bevételek"_s,
                                {{u"bevetel"_s, u"sorszám"_s, 50},
                                 {u"leiras"_s, u"leírás"_s, 150},
                                 {u"osszeg"_s, u"összeg"_s, 100},
                                 {u"adoalap"_s, u"adóalap"_s, 100}},
                                523,
                                u"osszeg;novelo;csokkento;adoalap;adoeloleg"_s};
        const QByteArray written = page(model, layout);
        QVERIFY(bodyCells(written).isEmpty());
        const QByteArray totals = crlf({
            "  <tr>",
            "    <td width=\"10%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\"></strong></font></td>",
            "    <td width=\"29%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "</strong></font></td>",
            "    <td width=\"19%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\">0</strong></font></td>",
            "    <td width=\"19%\" bgcolor=\"#C0C0C0\"><font face=\"Verdana\" size=\"1\"><strong>"
            "<p align=\"right\">0</strong></font></td>",
            "  </tr>",
            "</table>",
        });
        // On failure the page is printed, to show what it held instead.
        QVERIFY2(written.contains(totals), written.constData());
        QVERIFY(written.contains("\xd6sszesen 0 sor."));
        // The header row comes before the totals.
        QVERIFY(written.indexOf("><strong>le\xedr\xe1s</strong>") < written.indexOf(totals));
    }

    void noSummedFieldNoTotalRow()
    {
        addExpense(1, u"2006-05-02"_s, u"papír"_s, 100.0);
        PagedTableModel model(*db, schema::table(u"kiadas"_s), expenseColumns());
        model.refresh();
        // A summed list that names no field gives no total row: the table ends right after the
        // single data row.
        const QByteArray written = page(model, expenseLayout(u";"_s));
        QCOMPARE(written.count("  <tr>"), 2); // header and the one row
        QVERIFY(written.contains("  </tr>\r\n</table>"));
    }

    void widthIsTheShareOfTheGrid_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("percent");
        // Widths round halves to even: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives
        // 38. A column wider than the grid is not capped, and a grid of 0 gives 0 instead of
        // dividing by zero.
        QTest::newRow("100 of 523") << 100 << 523 << 19;
        QTest::newRow("half goes down to even") << 1 << 8 << 12; // 12.5
        QTest::newRow("half goes up to even") << 3 << 8 << 38;   // 37.5
        QTest::newRow("wider than the grid") << 600 << 400 << 150;
        QTest::newRow("no grid width") << 100 << 0 << 0;
    }
    void widthIsTheShareOfTheGrid()
    {
        QFETCH(int, column);
        QFETCH(int, grid);
        QFETCH(int, percent);
        QCOMPARE(HtmlPageWriter::widthPercent(column, grid), percent);
    }

    // The rows are the view's: its filter and its order, not the table's.
    void rowsFollowTheViewsFilterAndOrder()
    {
        addExpense(1, u"2006-04-30"_s, u"április"_s, 10.0);
        addExpense(2, u"2006-05-20"_s, u"cukor"_s, 30.0);
        addExpense(3, u"2006-05-02"_s, u"alma"_s, QVariant());
        addExpense(4, u"2006-05-03"_s, u"Árvíz"_s, 20.0);
        PagedTableModel model(*db, schema::table(u"kiadas"_s), expenseColumns());
        // The filter drops the April row by its period. Sorting on leiras puts Árvíz between alma
        // and cukor, so the order is not plain byte order.
        model.setFilter(u"idoszak=:pidoszak"_s, {{u"pidoszak"_s, u"200605"_s}});
        model.setSortColumn(model.columnOf(u"leiras"_s));
        const QByteArray written = page(model, expenseLayout());
        QList<QStringList> rows = bodyCells(written);
        QCOMPARE(rows.size(), 3);
        QStringList numbers;
        for (const QStringList &row : rows)
            numbers << row.first();
        QCOMPARE(numbers, (QStringList{u"00003"_s, u"00004"_s, u"00002"_s}));
        // The April row's 10 is left out of the total.
        QVERIFY(written.contains("<p align=\"right\">50</strong>")); // 30 + 20, the null adds 0
        QVERIFY(written.contains("\xd6sszesen 3 sor."));
    }

    void progressEveryTenthRow()
    {
        for (int n = 1; n <= 25; ++n)
            addExpense(n, u"2006-05-02"_s, u"sor"_s, 1.0);
        PagedTableModel model(*db, schema::table(u"kiadas"_s), expenseColumns());
        model.refresh();
        QList<int> heard;
        // Progress is reported after every tenth row: 25 rows give 10 and 20, with no call for the
        // last five.
        page(model, expenseLayout(), [&](int rows) { heard << rows; });
        QCOMPARE(heard, (QList<int>{10, 20}));
    }

    void deviceThatCannotBeWrittenFails()
    {
        PagedTableModel model(*db, schema::table(u"kiadas"_s), expenseColumns());
        model.refresh();
        QBuffer buffer;
        // A buffer opened only for reading makes writeHtmlPage throw Error.
        buffer.open(QIODevice::ReadOnly);
        QVERIFY_THROWS_EXCEPTION(Error, writeHtmlPage(buffer, model, expenseLayout(), kWritten));
    }
};

QTEST_GUILESS_MAIN(TestHtmlPage)
#include "test_html_page.moc"
