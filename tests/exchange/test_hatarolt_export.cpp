// The delimited export on real queries over real books, compared byte for byte.
#include "exchange/code_page.h"
#include "exchange/hatarolt_export.h"
#include "foundation/database.h"
#include "support/books_fixture.h"

#include <QBuffer>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// The bytes a windows-1250 file holds for the text.
QByteArray cp1250(const QString &text)
{
    // Lets expected output be written as readable text and compared with the bytes the export
    // writes.
    return CodePage1250::encode(text);
}

} // namespace

// init opens a fresh set of books for each test and cleanup closes it, so rows added by one test
// never reach another.
class TestHataroltExport : public QObject, test::BooksFixture
{
    Q_OBJECT

    void addIncome(int n, const QString &idoszak, const QVariant &osszeg,
                   const QString &leiras = {}, const QString &bizonylat = {})
    {
        // The date is the 15th of the period's month, so 200601 gives 2006-01-15; fizetve is
        // always I.
        db->exec(u"INSERT INTO bevetel (bevetel, idoszak, datum, bizonylat, leiras, osszeg, "
                 "fizetve) VALUES (:n, :i, :d, :b, :l, :o, 'I')"_s,
                 {{u"n"_s, n},
                  {u"i"_s, idoszak},
                  {u"d"_s, idoszak.left(4) + u'-' + idoszak.mid(4) + u"-15"_s},
                  {u"b"_s, bizonylat},
                  {u"l"_s, leiras},
                  {u"o"_s, osszeg}});
    }
    ExportDataset income(const QString &fields = u"*"_s)
    {
        // ORDER BY 1 sorts on the first selected column, so the rows come out in a fixed order
        // that can be compared.
        return exportDataset(*db, db->exec(u"SELECT "_s + fields + u" FROM bevetel ORDER BY 1"_s),
                             {u"bevetel"_s});
    }
    // A null quote means no quote character; the separator defaults to the semicolon.
    static HataroltOptions ticking(const QStringList &names, QChar quote = {},
                                   QChar separator = u';')
    {
        HataroltOptions options;
        options.ticked = names;
        options.quote = quote;
        options.separator = separator;
        return options;
    }
    static QByteArray written(ExportDataset &dataset, const HataroltOptions &options,
                              HataroltResult *result = nullptr,
                              const std::function<bool(qint64)> &beforeRow = {})
    {
        // An in-memory buffer takes the place of the file, so the exact bytes can be returned.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const HataroltResult outcome = writeHatarolt(dataset, options, buffer, beforeRow);
        if (result)
            *result = outcome;
        return buffer.data();
    }

private Q_SLOTS:
    void init() { openBooks(u"hatarolt"_s); }
    void cleanup() { closeBooks(); }

    void twoRowsOfPeriodAndAmount()
    {
        addIncome(1, u"200601"_s, 12000.0);
        addIncome(2, u"200602"_s, 1500.5);
        ExportDataset dataset = income();
        // The ticked name OSSZEG still picks osszeg, and the header shows the fields' labels.
        // Numbers use a decimal comma with no trailing zeros, so 12000.0 gives 12000 and 1500.5
        // gives 1500,5. Every line, the header too, ends with the separator and CRLF.
        QCOMPARE(written(dataset, ticking({u"idoszak"_s, u"OSSZEG"_s})),
                 cp1250(u"időszak;összeg;\r\n200601;12000;\r\n200602;1500,5;\r\n"_s));
        // Checks that ő becomes a single byte, the form the other expected texts rely on.
        QCOMPARE(cp1250(u"időszak"_s), QByteArray("id\xf5szak"));
    }

    void quotesAndSeparators_data()
    {
        QTest::addColumn<QChar>("quote");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("leiras");
        QTest::addColumn<QString>("expected");
        const QString header = u"sorszám;leírás;összeg;\r\n"_s;
        // With a quote character, every value, the header included, is wrapped in it. Without one,
        // only a value holding the separator, a double quote or a line break is wrapped in double
        // quotes, and each quote inside it is doubled.
        QTest::newRow("double quote around every value")
            << QChar(u'"') << QChar(u';') << u"alma"_s
            << u"\"sorszám\";\"leírás\";\"összeg\";\r\n\"1\";\"alma\";\"-5000\";\r\n"_s;
        QTest::newRow("apostrophe, one inside doubled")
            << QChar(u'\'') << QChar(u'|') << u"Kovács' bolt"_s
            << u"'sorszám'|'leírás'|'összeg'|\r\n'1'|'Kovács'' bolt'|'-5000'|\r\n"_s;
        QTest::newRow("separator in a value without quote")
            << QChar() << QChar(u';') << u"alma; körte"_s
            << header + u"1;\"alma; körte\";-5000;\r\n"_s;
        QTest::newRow("double quote in a value without quote")
            << QChar() << QChar(u';') << u"5\" floppy"_s
            << header + u"1;\"5\"\" floppy\";-5000;\r\n"_s;
        QTest::newRow("line break in a value") << QChar() << QChar(u';') << u"első\r\nmásodik"_s
                                               << header + u"1;\"első\r\nmásodik\";-5000;\r\n"_s;
        QTest::newRow("tab separator, comma is plain")
            << QChar() << QChar(u'\t') << u"alma, körte"_s
            << u"sorszám\tleírás\tösszeg\t\r\n1\talma, körte\t-5000\t\r\n"_s;
        // A text starting with = or @ gets an apostrophe in front, inside the quotes when the
        // value is quoted. A text that reads as a negative number, like -12,5, gets none, and
        // neither does the number column's -5000.
        QTest::newRow("formula gets an apostrophe")
            << QChar() << QChar(u';') << u"=HYPERLINK(\"http://x.hu\")"_s
            << header + u"1;\"'=HYPERLINK(\"\"http://x.hu\"\")\";-5000;\r\n"_s;
        QTest::newRow("plus, at and minus texts too")
            << QChar() << QChar(u'|') << u"@SUM(A1)"_s
            << u"sorszám|leírás|összeg|\r\n1|'@SUM(A1)|-5000|\r\n"_s;
        QTest::newRow("a negative number in a text stays")
            << QChar() << QChar(u'|') << u"-12,5"_s
            << u"sorszám|leírás|összeg|\r\n1|-12,5|-5000|\r\n"_s;
    }
    void quotesAndSeparators()
    {
        QFETCH(QChar, quote);
        QFETCH(QChar, separator);
        QFETCH(QString, leiras);
        QFETCH(QString, expected);
        addIncome(1, u"200601"_s, -5000.0, leiras);
        ExportDataset dataset = income();
        QCOMPARE(
            written(dataset, ticking({u"bevetel"_s, u"leiras"_s, u"osszeg"_s}, quote, separator)),
            cp1250(expected));
    }

    void aSpreadsheetReadsTheRightColumns()
    {
        addIncome(1, u"200601"_s, 100.0, u"alma; körte"_s, u"+36 1 234"_s);
        ExportDataset dataset = income();
        const QByteArray bytes =
            written(dataset, ticking({u"bizonylat"_s, u"leiras"_s, u"osszeg"_s}));
        // Splitting on LF leaves the CR at the end of each line, so the expected line ends with
        // it.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines[1], cp1250(u"'+36 1 234;\"alma; körte\";100;\r"_s));
        // Outside the quotes there are exactly as many separators as fields.
        QByteArray outside;
        bool quoted = false;
        // Dropping the characters between double quotes leaves only the separators a spreadsheet
        // would split on: one after each of the three values.
        for (const char c : lines[1]) {
            if (c == '"')
                quoted = !quoted;
            else if (!quoted)
                outside += c;
        }
        QCOMPARE(outside.count(';'), 3);
    }

    void fieldTextsByKind()
    {
        db->exec(u"INSERT INTO bevetel (bevetel, idoszak, datum, leiras, osszeg, novelo, "
                 "fizetve) VALUES (7, '200605', '2006-05-31', 'Árvíztűrő tükörfúrógép ŐŰ €', "
                 "1234567.25, NULL, 'N')"_s);
        ExportDataset dataset = income();
        HataroltResult result;
        // The columns follow the dataset's order, not the ticked list's, so lezarva comes before
        // fizetve, whose header is fiz?. Dates take the form 2006.05.31., and the null novelo
        // gives an empty value. Every character here, the euro sign included, is in the code page,
        // so none is replaced.
        QCOMPARE(written(dataset,
                         ticking({u"bevetel"_s, u"datum"_s, u"leiras"_s, u"osszeg"_s, u"novelo"_s,
                                  u"fizetve"_s, u"lezarva"_s}),
                         &result),
                 QByteArray("sorsz\xe1m;d\xe1tum;le\xedr\xe1s;\xf6sszeg;n\xf6vel\xf5;lezarva;"
                            "fiz?;\r\n"
                            "7;2006.05.31.;\xc1rv\xedzt\xfbr\xf5 t\xfck\xf6rf\xfar\xf3g\xe9p "
                            "\xd5\xdb \x80;1234567,25;;;N;\r\n"));
        QCOMPARE(result.replaced, 0);
    }

    void charactersTheCodePageLacks()
    {
        addIncome(1, u"200601"_s, 1.0, u"日本 \U0001F600 ok"_s);
        ExportDataset dataset = income();
        HataroltResult result;
        // Each missing character becomes one question mark, and a surrogate pair counts as one
        // character: the two ideographs and the emoji make replaced 3.
        QCOMPARE(written(dataset, ticking({u"leiras"_s}), &result),
                 QByteArray("le\xedr\xe1s;\r\n?? ? ok;\r\n"));
        QCOMPARE(result.replaced, 3);
    }

    void headerOfFieldNames()
    {
        addIncome(1, u"200601"_s, 1.0);
        ExportDataset dataset = income();
        HataroltOptions options = ticking({u"idoszak"_s, u"osszeg"_s});
        options.fieldNames = true;
        // With fieldNames set, the header holds the column names as the query gives them, in place
        // of the labels.
        QCOMPARE(written(dataset, options), QByteArray("idoszak;osszeg;\r\n200601;1;\r\n"));
    }

    void noFieldTickedGivesEmptyLines()
    {
        addIncome(1, u"200601"_s, 1.0);
        addIncome(2, u"200602"_s, 2.0);
        ExportDataset dataset = income();
        // With nothing ticked, every line is empty but is still written: the header and two rows
        // give three CRLFs.
        QCOMPARE(written(dataset, ticking({})), QByteArray("\r\n\r\n\r\n"));
    }

    void emptyDatasetGivesTheHeaderOnly()
    {
        ExportDataset dataset = income(u"idoszak, osszeg"_s);
        HataroltResult result;
        // A dataset with no rows still writes the header; rows counts data lines only.
        QCOMPARE(written(dataset, ticking({u"idoszak"_s, u"osszeg"_s}), &result),
                 cp1250(u"időszak;összeg;\r\n"_s));
        QCOMPARE(result.rows, 0);
    }

    void stoppingKeepsTheRowsWritten()
    {
        for (int n = 1; n <= 25; ++n)
            addIncome(n, u"200601"_s, double(n));
        ExportDataset dataset = income();
        HataroltResult result;
        const QByteArray bytes = written(dataset, ticking({u"bevetel"_s}), &result,
                                         [](qint64 rows) { return rows < 10; });
        QVERIFY(result.stopped);
        QCOMPARE(result.rows, 10);
        QCOMPARE(bytes.count("\r\n"), 11);
        QVERIFY(bytes.endsWith("\r\n10;\r\n"));
    }

    // Every export runs the query again, so a second one starts from the first row.
    void everyExportStartsFromTheFirstRow()
    {
        addIncome(1, u"200601"_s, 1.0);
        addIncome(2, u"200602"_s, 2.0);
        ExportDataset dataset = income();
        // Counting the rows first must not use up the dataset: the two exports that follow write
        // the same bytes.
        QCOMPARE(countRows(dataset), 2);
        const QByteArray first = written(dataset, ticking({u"bevetel"_s}));
        QCOMPARE(written(dataset, ticking({u"bevetel"_s})), first);
        QCOMPARE(first, QByteArray("sorsz\xe1m;\r\n1;\r\n2;\r\n"));
    }

    void largeObjectsAndMemos_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QByteArray>("expected");
        // A blob is written as BLOB, and so is a memo unless multiLine is set. With multiLine,
        // each memo line is followed by |, and the semicolon becomes a comma, so the value needs
        // no quotes.
        QTest::newRow("memo as BLOB") << false << QByteArray("BLOB;BLOB;\r\n");
        QTest::newRow("memo lines joined")
            << true << QByteArray("BLOB;els\xf5 sor, v\xe9ge|m\xe1sodik|;\r\n");
    }
    void largeObjectsAndMemos()
    {
        QFETCH(bool, multiLine);
        QFETCH(QByteArray, expected);
        // A table of the user's own, in the engine's words for bytes.
        db->exec(test::onServer() ? u"CREATE TABLE jegyzet (kep bytea, szoveg text)"_s
                                  : u"CREATE TABLE jegyzet (kep BLOB, szoveg TEXT)"_s);
        db->exec(u"INSERT INTO jegyzet VALUES (%1, 'első sor; vége\r\nmásodik')"_s.arg(
            test::onServer() ? u"'\\x00ff'::bytea"_s : u"x'00ff'"_s));
        ExportDataset dataset = exportDataset(*db, db->exec(u"SELECT * FROM jegyzet"_s), {});
        QCOMPARE(dataset.fields[0].kind, ExportKind::Blob);
        // The text column is made a memo by hand, because the multiLine rule applies to memos.
        dataset.fields[1].kind = ExportKind::Memo;
        HataroltOptions options = ticking({u"kep"_s, u"szoveg"_s});
        options.multiLine = multiLine;
        QCOMPARE(written(dataset, options), QByteArray("kep;szoveg;\r\n") + expected);
    }

    void aDeviceThatRefusesIsAnError()
    {
        addIncome(1, u"200601"_s, 1.0);
        ExportDataset dataset = income();
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        // A buffer opened only for reading refuses writes, so the export throws Error instead of
        // returning a result.
        QVERIFY_THROWS_EXCEPTION(Error, writeHatarolt(dataset, ticking({u"bevetel"_s}), readOnly));
    }

    void fieldOrderOfTheDataset()
    {
        // The fourth list puts osszeg first and drops nincs, which the query lacks. The remaining
        // fields follow in query order, and each keeps its query column index.
        ExportDataset dataset =
            exportDataset(*db, db->exec(u"SELECT bevetel, idoszak, osszeg FROM bevetel"_s),
                          {u"bevetel"_s}, {u"osszeg"_s, u"nincs"_s});
        QStringList names;
        for (const ExportField &field : dataset.fields)
            names << field.name + u'=' + QString::number(field.column);
        QCOMPARE(names, (QStringList{u"osszeg=2"_s, u"bevetel=0"_s, u"idoszak=1"_s}));
    }
};

QTEST_GUILESS_MAIN(TestHataroltExport)
#include "test_hatarolt_export.moc"
