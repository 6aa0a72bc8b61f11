// How the free SQL window reads a script, and the model of a query's rows.
#include "exchange/sql_result_model.h"
#include "exchange/sql_script.h"
#include "foundation/error.h"
#include "support/books_fixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

// The fixture supplies db, env and openBooks/closeBooks.
class TestSqlScript : public QObject, test::BooksFixture
{
    Q_OBJECT

private Q_SLOTS:
    void statements_data()
    {
        // SqlStatements cuts at ";" only outside texts, quoted names, comments and trigger bodies;
        // each piece keeps its ";" and its leading comment, and pieces with nothing but blanks are
        // dropped.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("two ended") << u"UPDATE a SET x=1;\nDELETE FROM b;\n"_s
                                   << QStringList{u"UPDATE a SET x=1;"_s, u"DELETE FROM b;"_s};
        // The last statement is kept even without a closing ";".
        QTest::newRow("last without ;") << u"UPDATE a SET x=1; DELETE FROM b"_s
                                        << QStringList{u"UPDATE a SET x=1;"_s, u"DELETE FROM b"_s};
        QTest::newRow("; in a text")
            << u"UPDATE a SET t='x;y'; DELETE FROM b;"_s
            << QStringList{u"UPDATE a SET t='x;y';"_s, u"DELETE FROM b;"_s};
        // The doubled quote stays inside the text, so the ";" just before the closing quote does
        // not split; the cut comes at the ";" after it.
        QTest::newRow("doubled quote") << u"UPDATE a SET t='it''s;'; SELECT 1"_s
                                       << QStringList{u"UPDATE a SET t='it''s;';"_s, u"SELECT 1"_s};
        // Double quotes, backticks and square brackets each quote a name.
        QTest::newRow("; in quoted names")
            << u"SELECT \"a;b\", `c;d`, [e;f] FROM t;"_s
            << QStringList{u"SELECT \"a;b\", `c;d`, [e;f] FROM t;"_s};
        // A comment before a statement stays attached to it rather than forming a statement of its
        // own.
        QTest::newRow("; in comments")
            << u"-- first; still a comment\nUPDATE a SET x=1 /* no; end */;\nSELECT 2;"_s
            << QStringList{u"-- first; still a comment\nUPDATE a SET x=1 /* no; end */;"_s,
                           u"SELECT 2;"_s};
        QTest::newRow("comment and blanks after the last")
            << u"SELECT 1;\n  -- done\n\n"_s << QStringList{u"SELECT 1;"_s};
        QTest::newRow("empty statements") << u" ; ;\n;"_s << QStringList{};
        // A text that is never closed swallows the rest of the script, ";" included.
        QTest::newRow("unclosed text runs to the end")
            << u"SELECT 1; SELECT 'a;b"_s << QStringList{u"SELECT 1;"_s, u"SELECT 'a;b"_s};
        // Inside BEGIN … END a ";" does not end the statement; the ";" after END does.
        QTest::newRow("trigger body")
            << u"CREATE TEMP TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x=1; DELETE FROM c; "
               u"END; SELECT 3;"_s
            << QStringList{u"CREATE TEMP TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET x=1; "
                           u"DELETE FROM c; END;"_s,
                           u"SELECT 3;"_s};
    }
    void statements()
    {
        QFETCH(QString, script);
        // QTEST fetches the expected column by name, so no QFETCH is needed for it.
        QTEST(SqlStatements(script), "statements");
    }

    void returnsRows_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("rows");
        QTest::newRow("select") << u"SELECT * FROM bevetel"_s << true;
        QTest::newRow("lower case after blanks and lines") << u"  \n\n\t select 1"_s << true;
        QTest::newRow("after comments") << u"-- list\n/* all */ Select 1"_s << true;
        QTest::newRow("in brackets") << u"(SELECT 1) UNION SELECT 2"_s << true;
        QTest::newRow("with") << u"with x AS (SELECT 1) SELECT * FROM x"_s << true;
        QTest::newRow("pragma") << u"pragma table_info(bevetel)"_s << true;
        QTest::newRow("explain") << u"EXPLAIN QUERY PLAN SELECT 1"_s << true;
        QTest::newRow("update") << u"UPDATE bevetel SET lezarva='N'"_s << false;
        // A keyword only inside a comment does not count.
        QTest::newRow("select in a comment only") << u"-- SELECT\nDELETE FROM a"_s << false;
        // The keyword must be a whole word: "SELECTED" is not SELECT.
        QTest::newRow("a word beginning with select") << u"SELECTED"_s << false;
        QTest::newRow("nothing") << u"  -- nothing\n"_s << false;
    }
    void returnsRows()
    {
        QFETCH(QString, statement);
        QTEST(ReturnsRows(statement), "rows");
    }

    // Each test function opens the books before it runs and closes them after.
    void init() { openBooks(u"sqlscript"_s); }
    void cleanup() { closeBooks(); }

    void resultModelReadsPagesOnDemand()
    {
        // Two full pages plus a partial third, so paging crosses page ends and stops on a short
        // page.
        const int total = SqlResultModel::PageSize * 2 + 10;
        db->exec(u"CREATE TABLE t (n INTEGER, s TEXT)"_s);
        Transaction transaction(*db);
        // Every row whose n is divisible by 3 stores NULL in s; e.g. row 3 is NULL and row 4 is
        // "x4".
        for (int i = 0; i < total; ++i)
            db->exec(u"INSERT INTO t VALUES (:n, :s)"_s,
                     {{u"n"_s, i}, {u"s"_s, i % 3 ? QVariant(u"x%1"_s.arg(i)) : QVariant()}});
        transaction.commit();
        SqlResultModel model;
        // The tester checks the model's consistency on every change and reports breaks as test
        // failures.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A lower-case select is accepted, and the header takes the alias given with AS.
        QVERIFY(model.open(*db, u"select n, s AS szoveg FROM t ORDER BY n"_s));
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"szoveg"_s);
        // Opening reads only the first page; the rest waits for fetchMore.
        QCOMPARE(model.rowCount(), SqlResultModel::PageSize);
        QVERIFY(model.canFetchMore());
        model.fetchAll();
        QCOMPARE(model.rowCount(), total);
        QVERIFY(!model.canFetchMore());
        QCOMPARE(model.data(model.index(total - 1, 0)).toInt(), total - 1);
        // Row 3 has 3 % 3 == 0, so its s is NULL and shows as an invalid value.
        QVERIFY(!model.data(model.index(3, 1)).isValid()); // NULL shows empty
        QCOMPARE(model.data(model.index(4, 1)).toString(), u"x4"_s);
        // The integer column is right-aligned; only the AlignRight bit is compared, since other
        // alignment bits may be set too.
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignRight,
                 Qt::AlignRight);
        // Read to the end, the query holds no read of the books: a write that
        // needs the table to itself goes through.
        db->exec(u"DROP TABLE t"_s);
        // Closing empties the model: no rows and no columns.
        model.close();
        QVERIFY(!model.isOpen());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
    }

    void resultModelRefusesAndFails()
    {
        SqlResultModel model;
        // A statement that returns no columns is no result.
        QVERIFY(!model.open(*db, u"UPDATE bevetel SET lezarva='N'"_s));
        QVERIFY(!model.isOpen());
        try {
            // A failing statement throws Error instead of returning false, and the error text
            // names the unknown table.
            model.open(*db, u"SELECT * FROM nincs_ilyen"_s);
            QFAIL("no error");
        } catch (const Error &error) {
            QVERIFY2(error.text().contains(u"nincs_ilyen"_s), qPrintable(error.text()));
        }
        // A failed open leaves the model closed with no columns.
        QVERIFY(!model.isOpen());
        QCOMPARE(model.columnCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSqlScript)
#include "test_sql_script.moc"
