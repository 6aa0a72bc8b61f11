/*
 * Checks PagedTableModel, a model that reads a books table by pages, against what plain SQL on the
 * same table returns. initTestCase fills bevetel once with 3000 rows whose date, description,
 * amount and flag follow fixed formulas, so any test can predict a row from its key. Most tests
 * build a fresh model and set a sort column, filter or base filter. They then read keys through
 * keysOf and compare them with keysInSqlOrder run with the matching ORDER BY and WHERE. Tests that
 * write either open a Transaction that rolls back at scope end or delete their rows themselves, so
 * the shared table stays as seeded.
 */
#include "foundation/database.h"
#include "foundation/display_format.h"
#include "foundation/paged_table_model.h"
#include "foundation/schema.h"
#include "support/books_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Enough rows for many pages; descriptions repeat with case variants and nulls.
constexpr int RowCount = 3000;
// Row n takes entry n % 11, so each text recurs about 272 times: row 1 gets "alma", row 11
// "Árvíz", and every row with n % 11 == 6 a null. The case pairs Árvíz/árvíz and alma/Alma, and
// the pair ot/öt, test that ordering ignores case but keeps Hungarian letters apart.
const QStringList Descriptions{u"Árvíz"_s, u"alma"_s,   u"csiga"_s, u"árvíz"_s,
                               u"Cukor"_s, u"dinnye"_s, QString(),  u"Alma"_s,
                               u"zab"_s,   u"öt"_s,     u"ot"_s};

// The five columns in view order. The second member is a header title; left empty, the model
// supplies its own, so cellsShowTheDisplayFormats expects "dátum" for datum and "zár" for lezarva.
QList<ModelColumn> incomeColumns()
{
    return {{u"bevetel"_s, {}},
            {u"datum"_s, {}},
            {u"leiras"_s, {}},
            {u"osszeg"_s, {}},
            {u"lezarva"_s, u"zár"_s}};
}

} // namespace

class TestPagedTableModel : public QObject, test::BooksFixture
{
    Q_OBJECT

    QList<int> keysInSqlOrder(const QString &order, const QString &where = {})
    {
        // The WHERE text goes in verbatim ahead of ORDER BY. Callers end every order with bevetel
        // so that ties have one fixed answer to compare against.
        QSqlQuery q = db->exec(u"SELECT bevetel FROM bevetel %1 ORDER BY %2"_s.arg(where, order));
        QList<int> keys;
        while (q.next())
            keys << q.value(0).toInt();
        return keys;
    }
    static QList<int> keysOf(const PagedTableModel &model, bool fromTheEnd = false)
    {
        // Filled by row index rather than appended, so reading from the end still yields the list
        // in row order while the model has to fetch its pages last-first.
        QList<int> keys(model.rowCount());
        for (int i = 0; i < model.rowCount(); ++i) {
            const int row = fromTheEnd ? model.rowCount() - 1 - i : i;
            keys[row] = model.value(row, u"bevetel"_s).toInt();
        }
        return keys;
    }

private Q_SLOTS:
    void initTestCase()
    {
        openBooks(u"model"_s);
        // One transaction covers all 3000 inserts; without commit() the rows would be rolled back
        // when it leaves scope.
        Transaction transaction(*db);
        QSqlQuery insert =
            db->prepare(u"INSERT INTO bevetel (bevetel, idoszak, datum, leiras, osszeg, lezarva) "
                        "VALUES (:n, :i, :d, :l, :o, :z)"_s);
        for (int n = 1; n <= RowCount; ++n) {
            // Dates wrap within 700 days of 2006-01-01: row 14 lands (14 * 37) % 700 = 518 days
            // on. idoszak is that day's yyyyMM, which the filter tests select on.
            const QDate day = QDate(2006, 1, 1).addDays((n * 37) % 700);
            insert.bindValue(u":n"_s, n);
            insert.bindValue(u":i"_s, day.toString(u"yyyyMM"_s));
            insert.bindValue(u":d"_s, day.toString(Qt::ISODate));
            insert.bindValue(u":l"_s, Descriptions[n % Descriptions.size()]);
            // Every 13th amount is null (rows 13, 26, ...); the others are (n * 7919) % 5000, so
            // row 14 gets 110866 % 5000 = 866.
            insert.bindValue(u":o"_s,
                             n % 13 == 0 ? QVariant() : QVariant(double((n * 7919) % 5000)));
            // Every fifth row is closed ('I'), 600 in all, which the base-filter test counts.
            insert.bindValue(u":z"_s, n % 5 == 0 ? u"I"_s : u"N"_s);
            db->execPrepared(insert);
        }
        transaction.commit();
    }
    void cleanupTestCase() { closeBooks(); }

    void passesTheModelTesterThroughEveryChange()
    {
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        // The tester checks the model's structure and signals through each call below and fails
        // the test via QtTest on any breach.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.refresh();
        QCOMPARE(model.rowCount(), RowCount);
        QCOMPARE(model.columnCount(), 5);
        // A new model sorts by the first column, the bevetel key.
        QCOMPARE(model.sortColumn(), 0);
        model.setSortColumn(2);
        model.setFilter(u"idoszak=:pidoszak"_s, {{u"pidoszak"_s, u"200602"_s}});
        model.setFilter({}, {});
        QCOMPARE(model.rowCount(), RowCount);
    }

    void readsEveryOrderAsTheDatabaseSortsIt_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("order");
        // Each order string is the SQL the model must match for that column, with bevetel as the
        // tiebreak. Text columns use HU_CI; numbers and dates use the plain order, in which SQLite
        // puts null amounts first.
        QTest::newRow("number") << 0 << u"bevetel"_s;
        QTest::newRow("date") << 1 << u"datum, bevetel"_s;
        QTest::newRow("text, Hungarian order") << 2 << u"leiras COLLATE HU_CI, bevetel"_s;
        QTest::newRow("amount with nulls") << 3 << u"osszeg, bevetel"_s;
        QTest::newRow("flag") << 4 << u"lezarva COLLATE HU_CI, bevetel"_s;
    }
    void readsEveryOrderAsTheDatabaseSortsIt()
    {
        QFETCH(int, column);
        QFETCH(QString, order);
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        model.setSortColumn(column);
        const QList<int> expected = keysInSqlOrder(order);
        QCOMPARE(keysOf(model), expected);
        // Reading every row must not grow the page cache past MaxPages.
        QVERIFY(model.cachedPages() <= PagedTableModel::MaxPages);
        model.refresh();
        // After refresh, the same order must come out when pages are fetched from the last row
        // back.
        QCOMPARE(keysOf(model, true), expected);
        // The row of a key is where the view shows it.
        for (int row = 0; row < RowCount; row += 97)
            QCOMPARE(model.rowOfKey(expected[row]), row);
        // Key 2999 is checked against its SQL position. Key 3001 does not exist, so rowOfKey gives
        // -1.
        QCOMPARE(model.rowOfKey(RowCount - 1), int(expected.indexOf(RowCount - 1)));
        QCOMPARE(model.rowOfKey(RowCount + 1), -1);
    }

    void textOrderIgnoresCaseAndFollowsTheHungarianAlphabet()
    {
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        model.setSortColumn(2);
        QStringList seen;
        for (int row = 0; row < model.rowCount(); ++row) {
            // Lowercased so case variants collapse into one entry; a null description reads as an
            // empty string and must sort first.
            const QString text = model.index(row, 2).data().toString().toLower();
            if (seen.isEmpty() || seen.last() != text)
                seen << text;
        }
        // cukor comes before csiga because cs is a letter of its own after c; árvíz follows alma,
        // and ot precedes öt.
        QCOMPARE(seen, (QStringList{u""_s, u"alma"_s, u"árvíz"_s, u"cukor"_s, u"csiga"_s,
                                    u"dinnye"_s, u"ot"_s, u"öt"_s, u"zab"_s}));
    }

    void aTextKeyOrdersInHungarianAndFindsItsRows()
    {
        // felhasznalo keys are text, and the rendszergazda row already present joins these five.
        // anna is inserted before Anna, so their case-blind tie keeps that order.
        for (const QString &code : {u"csaba"_s, u"Bela"_s, u"anna"_s, u"cukor"_s, u"Anna"_s})
            db->exec(u"INSERT INTO felhasznalo (felhasznalo) VALUES (:k)"_s, {{u"k"_s, code}});
        PagedTableModel model(*db, schema::table(u"felhasznalo"_s),
                              {{u"felhasznalo"_s, {}}, {u"felhasznalo_nev"_s, {}}});
        model.refresh();
        const QStringList expected{u"anna"_s,  u"Anna"_s,  u"Bela"_s,
                                   u"cukor"_s, u"csaba"_s, u"rendszergazda"_s};
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.value(row, u"felhasznalo"_s).toString();
        QCOMPARE(shown, expected);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(model.rowOfKey(expected[row]), row);
        // This test runs outside a transaction, so its rows are deleted by hand to leave only
        // rendszergazda for later tests.
        db->exec(u"DELETE FROM felhasznalo WHERE felhasznalo<>'rendszergazda'"_s);
    }

    void filterShowsOnlyItsRows()
    {
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        // The filter is a WHERE fragment whose named parameters are bound from the map.
        model.setFilter(u"idoszak=:pidoszak"_s, {{u"pidoszak"_s, u"200602"_s}});
        QVERIFY(model.isFiltered());
        const QList<int> expected = keysInSqlOrder(u"bevetel"_s, u"WHERE idoszak='200602'"_s);
        QVERIFY(expected.size() > 10);
        QCOMPARE(keysOf(model), expected);
        QCOMPARE(model.rowOfKey(expected.last()), int(expected.size()) - 1);
        // A key of another period is outside the filter, so it has no row.
        QCOMPARE(model.rowOfKey(keysInSqlOrder(u"bevetel"_s, u"WHERE idoszak='200603'"_s).first()),
                 -1);
        model.setFilter({}, {});
        QVERIFY(!model.isFiltered());
        QCOMPARE(model.rowCount(), RowCount);
    }

    void baseFilterHoldsUnderTheUserFilter()
    {
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        model.setBaseFilter(u"lezarva=:pz"_s, {{u"pz"_s, u"I"_s}});
        // 600 closed rows out of 3000.
        QCOMPARE(model.rowCount(), RowCount / 5);
        model.setFilter(u"idoszak=:pidoszak"_s, {{u"pidoszak"_s, u"200602"_s}});
        // The user filter narrows within the base filter, so both conditions must hold.
        QCOMPARE(keysOf(model),
                 keysInSqlOrder(u"bevetel"_s, u"WHERE idoszak='200602' AND lezarva='I'"_s));
    }

    // Gapless numbers are read by key range, anything else by position: the
    // rows shown must be the same either way, from both ends.
    void numbersWithAGapOrUnderAFilterKeepTheirPlaces_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("baseFilter");
        QTest::newRow("gapless") << QString() << QString();
        QTest::newRow("a gap in the middle") << u"bevetel=1234"_s << QString();
        QTest::newRow("the first number gone") << u"bevetel=1"_s << QString();
        QTest::newRow("a filter over gapless numbers") << QString() << u"bevetel>1000"_s;
        QTest::newRow("a filter over a gap") << u"bevetel=1600"_s << u"bevetel>1000"_s;
    }
    void numbersWithAGapOrUnderAFilterKeepTheirPlaces()
    {
        QFETCH(QString, removed);
        QFETCH(QString, baseFilter);
        Transaction undo(*db); // rolled back when the test ends
        if (!removed.isEmpty())
            db->exec(u"DELETE FROM bevetel WHERE "_s + removed);
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        if (!baseFilter.isEmpty())
            model.setBaseFilter(baseFilter, {});
        model.refresh();
        const QList<int> expected = keysInSqlOrder(
            u"bevetel"_s, baseFilter.isEmpty() ? QString() : u"WHERE "_s + baseFilter);
        QCOMPARE(model.rowCount(), int(expected.size()));
        // Read from the end first, then after refresh from the start, so both reading directions
        // are checked.
        QCOMPARE(keysOf(model, true), expected);
        model.refresh();
        QCOMPARE(keysOf(model), expected);
        for (int row = 0; row < expected.size(); row += 89)
            QCOMPARE(model.rowOfKey(expected[row]), row);
        QCOMPARE(model.rowOfKey(expected.last()), int(expected.size()) - 1);
    }

    // Numbers run per type: a page of one type holds none of another's.
    void numbersOfOneTypeArePagedWithinTheType()
    {
        // Rolls back the 1400 ado rows when the test ends.
        Transaction undo(*db);
        QSqlQuery insert = db->prepare(u"INSERT INTO ado (adotip, sorszam, fizetendo) "
                                       "VALUES (:t, :n, :f)"_s);
        for (int n = 1; n <= 700; ++n) {
            for (int type : {1, 2}) {
                insert.bindValue(u":t"_s, type);
                insert.bindValue(u":n"_s, n);
                // fizetendo encodes type and number, so a type 1 row shown among type 2 would
                // break the expected value.
                insert.bindValue(u":f"_s, type * 100000 + n);
                db->execPrepared(insert);
            }
        }
        PagedTableModel model(*db, schema::table(u"ado"_s),
                              {{u"sorszam"_s, {}}, {u"fizetendo"_s, {}}});
        model.setBaseFilter(u"adotip=:ptip"_s, {{u"ptip"_s, 2}});
        QCOMPARE(model.rowCount(), 700);
        // Rows 0, 199, 200, 450 and 699 span the whole range; row r of type 2 must hold sorszam r
        // + 1.
        for (int row : {0, 199, 200, 450, 699})
            QCOMPARE(model.value(row, u"fizetendo"_s).toInt(), 200000 + row + 1);
        // sorszam 650 is the 650th number of type 2, so it sits at row 649.
        QCOMPARE(model.rowOfKey(650), 649);
    }

    // A title click orders the rows anew but does not count them again.
    void sortingKeepsTheCountAndRefreshingRenewsIt()
    {
        Transaction undo(*db);
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        model.setSortColumn(2); // never counted: counts now
        QCOMPARE(model.rowCount(), RowCount);
        // A row is added behind the model's back.
        db->exec(u"INSERT INTO bevetel (bevetel, leiras) VALUES (:n, 'a')"_s,
                 {{u"n"_s, RowCount + 1}});
        model.setSortColumn(0);
        // Re-sorting keeps the old count of 3000 even though the table now has 3001 rows.
        QCOMPARE(model.rowCount(), RowCount);
        model.refresh();
        QCOMPARE(model.rowCount(), RowCount + 1);
        // The new key 3001 sorts last by key, at row 3000.
        QCOMPARE(model.value(RowCount, u"bevetel"_s).toInt(), RowCount + 1);
    }

    void cellsShowTheDisplayFormats()
    {
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        model.refresh();
        const int row = model.rowOfKey(14); // osszeg (14 * 7919) % 5000 = 866
        // The display text shows 866 without decimals, while RawRole keeps the stored double;
        // amounts align right and centred vertically.
        QCOMPARE(model.index(row, 3).data().toString(), u"866"_s);
        QCOMPARE(model.index(row, 3).data(PagedTableModel::RawRole).toDouble(), 866.0);
        QCOMPARE(Qt::Alignment(model.index(row, 3).data(Qt::TextAlignmentRole).toInt()),
                 Qt::AlignRight | Qt::AlignVCenter);
        // Dates show the stored ISO date as yyyy.MM.dd.
        QCOMPARE(model.index(row, 1).data().toString(),
                 QDate(2006, 1, 1).addDays((14 * 37) % 700).toString(u"yyyy.MM.dd."_s));
        // Key 13 has a null amount, which shows as an empty cell.
        QCOMPARE(model.index(model.rowOfKey(13), 3).data().toString(), QString());
        QCOMPARE(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), u"zár"_s);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"dátum"_s);
    }

    void aFailedReadIsReportedOnceAndShowsEmptyCells()
    {
        PagedTableModel model(*db, schema::table(u"bevetel"_s), incomeColumns());
        model.refresh();
        QSignalSpy failed(&model, &PagedTableModel::readFailed);
        // Renaming the table under the model makes its next page reads fail.
        db->exec(u"ALTER TABLE bevetel RENAME TO bevetel_el"_s);
        // The first and last rows, far apart in the table, both fail and read empty, yet only one
        // report is expected.
        const QVariant first = model.index(0, 0).data();
        const QVariant last = model.index(RowCount - 1, 0).data();
        db->exec(u"ALTER TABLE bevetel_el RENAME TO bevetel"_s);
        QVERIFY(first.toString().isEmpty() && last.toString().isEmpty());
        // wait() counts only emissions made while it runs, so the report must arrive later through
        // the event loop, not inside data().
        QVERIFY(failed.wait(1000));
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().first().toString().contains(u"bevetel"_s));
        model.refresh();
        // Once the rename is undone, refresh reads again and row 0 holds key 1.
        QCOMPARE(model.index(0, 0).data().toString(), u"1"_s);
    }
};

QTEST_GUILESS_MAIN(TestPagedTableModel)
#include "test_paged_table_model.moc"
