/*
 * Tests the rules for posting income and expense ledger rows. A row starts from UjBevetel or
 * UjKiadas, which offer the next free number and default values. It is stored by PostBevetel or
 * PostKiadas and read back through LoadBevetel, LoadKiadas or raw SQL. The tests cover the period
 * and quarter codes derived from the date, the tax base and advance, and the refusal of income
 * rows whose old or new date lies in a closed quarter. They also cover edits of existing or
 * vanished rows, a number taken by another posting, and the description pick list.
 */
#include "foundation/database.h"
#include "ledgers/bevetel_sor.h"
#include "ledgers/kiadas_sor.h"
#include "support/books_fixture.h"

#include <QSqlQuery>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

// Registers Osszeg with the meta-type system so it can serve as a QTest data column type and be
// read back with QFETCH in the data-driven tests.
Q_DECLARE_METATYPE(kalmira::Osszeg)

class TestEntryRules : public QObject, test::BooksFixture
{
    Q_OBJECT

    void closeQuarter(const QString &negyedev)
    {
        // A quarter counts as closed when its code appears in zaras, and a code is the year
        // followed by the quarter digit, such as 20062.
        db->exec(u"INSERT INTO zaras (negyedev) VALUES (:q)"_s, {{u"q"_s, negyedev}});
    }
    int rowsIn(const QString &table)
    {
        // The table name is concatenated into the SQL, so this is only called with the fixed table
        // names of these tests.
        return db->scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    }

private Q_SLOTS:
    // QTest runs init before and cleanup after every test function, so each test sees its own
    // books, and the tests rely on the ledger tables starting with no rows (the first offered
    // number is 1).
    void init() { openBooks(u"rules"_s); }
    void cleanup() { closeBooks(); }

    void newIncomeRowIsPostedWithItsCodesAndTax()
    {
        // A new income row on empty books takes number 1, the default date 2006-05-31, a zero
        // amount, lezarva 'N' and fizetve 'I'.
        BevetelSor sor = UjBevetel(*db);
        QCOMPARE(sor.bevetel, 1);
        QCOMPARE(sor.datum, QDate(2006, 5, 31));
        QCOMPARE(sor.osszeg, Osszeg(0.0));
        QCOMPARE(sor.lezarva, u"N"_s);
        QCOMPARE(sor.fizetve, u"I"_s);
        sor.osszeg = 100000;
        sor.novelo = 5000;
        sor.csokkento = 20000;
        sor.leiras = u"Számla"_s;
        // The third argument is the date the row had when stored (none for a new row), the fourth
        // the date picked for it, the last the rate in percent; here the base is 100000 + 5000 -
        // 20000 = 85000 and the advance 85000 × 15 / 100 = 12750.
        QCOMPARE(PostBevetel(*db, sor, std::nullopt, sor.datum, 15), PostResult::Posted);

        const auto stored = LoadBevetel(*db, 1);
        QVERIFY(stored);
        // idoszak is the year with the two-digit month and negyedev the year with the quarter
        // digit, so May 2006 gives 200605 and 20062.
        QCOMPARE(stored->idoszak, u"200605"_s);
        QCOMPARE(stored->negyedev, u"20062"_s);
        QCOMPARE(stored->datum, QDate(2006, 5, 31));
        QCOMPARE(stored->adoalap, Osszeg(85000.0));
        QCOMPARE(stored->adoeloleg, Osszeg(12750.0));
        QCOMPARE(stored->lezarva, u"N"_s);
        QCOMPARE(stored->fizetve, u"I"_s);
        QCOMPARE(stored->leiras, u"Számla"_s);
        // Once row 1 is stored, the next offered number is 2, as numbering follows the stored
        // rows.
        QCOMPARE(UjBevetel(*db).bevetel, 2);
    }

    // The rows sit on quarter edges: 15 March is still quarter 1, 1 July starts quarter 3, and
    // both 1 October and 31 December fall in quarter 4.
    void codesFollowTheDate_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("idoszak");
        QTest::addColumn<QString>("negyedev");
        QTest::newRow("end of May") << QDate(2006, 5, 31) << u"200605"_s << u"20062"_s;
        QTest::newRow("first day") << QDate(2006, 1, 1) << u"200601"_s << u"20061"_s;
        QTest::newRow("mid March") << QDate(2004, 3, 15) << u"200403"_s << u"20041"_s;
        QTest::newRow("July") << QDate(2004, 7, 1) << u"200407"_s << u"20043"_s;
        QTest::newRow("October") << QDate(2004, 10, 1) << u"200410"_s << u"20044"_s;
        QTest::newRow("December") << QDate(2006, 12, 31) << u"200612"_s << u"20064"_s;
    }
    void codesFollowTheDate()
    {
        QFETCH(QDate, datum);
        QFETCH(QString, idoszak);
        QFETCH(QString, negyedev);
        BevetelSor income = UjBevetel(*db);
        QCOMPARE(PostBevetel(*db, income, std::nullopt, datum, 15), PostResult::Posted);
        KiadasSor expense = UjKiadas(*db);
        // True is passed for a row not yet stored; the vanished-row test shows that false on an
        // unstored expense throws.
        PostKiadas(*db, expense, true, datum);
        for (const QString &table : {u"bevetel"_s, u"kiadas"_s}) {
            QSqlQuery q = db->exec(u"SELECT idoszak, negyedev, datum FROM "_s + table);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), idoszak);
            QCOMPARE(q.value(1).toString(), negyedev);
            // The date column holds ISO text, so it is compared as yyyy-MM-dd.
            QCOMPARE(q.value(2).toString(), datum.toString(Qt::ISODate));
        }
    }

    // The base is osszeg + novelo - csokkento, with an empty amount counting as zero, and the
    // advance is base × rate / 100 without rounding, e.g. 1001 × 15 / 100 = 150.15.
    void taxBase_data()
    {
        QTest::addColumn<Osszeg>("osszeg");
        QTest::addColumn<Osszeg>("novelo");
        QTest::addColumn<Osszeg>("csokkento");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("alap");
        QTest::addColumn<double>("eloleg");
        QTest::newRow("items") << Osszeg(100000) << Osszeg(5000) << Osszeg(20000) << 15.0 << 85000.0
                               << 12750.0;
        QTest::newRow("cleared novelo")
            << Osszeg(100000) << Osszeg() << Osszeg(20000) << 15.0 << 80000.0 << 12000.0;
        QTest::newRow("all cleared") << Osszeg() << Osszeg() << Osszeg() << 15.0 << 0.0 << 0.0;
        QTest::newRow("not rounded")
            << Osszeg(1001) << Osszeg(0) << Osszeg(0) << 15.0 << 1001.0 << 150.15;
    }
    void taxBase()
    {
        QFETCH(Osszeg, osszeg);
        QFETCH(Osszeg, novelo);
        QFETCH(Osszeg, csokkento);
        QFETCH(double, rate);
        QFETCH(double, alap);
        QFETCH(double, eloleg);
        BevetelSor sor = UjBevetel(*db);
        sor.osszeg = osszeg;
        sor.novelo = novelo;
        sor.csokkento = csokkento;
        QCOMPARE(PostBevetel(*db, sor, std::nullopt, sor.datum, rate), PostResult::Posted);
        const auto stored = LoadBevetel(*db, sor.bevetel);
        QCOMPARE(stored->adoalap, Osszeg(alap));
        QCOMPARE(stored->adoeloleg, Osszeg(eloleg));
        QCOMPARE(stored->novelo, novelo); // a cleared item stays null
    }

    // The open dates fall in quarter 20063, and open.addMonths(3) gives 2006-10-03 in 20064, so
    // only rows touching 20062 are expected to be refused, whether through the stored date or the
    // picked one.
    void closedQuarters_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<bool>("refused");
        // 20062 is closed in every case.
        const QDate closed(2006, 5, 2), open(2006, 7, 3);
        QTest::newRow("new row into a closed quarter") << false << QDate() << closed << true;
        QTest::newRow("new row judged by its picked date") << false << QDate() << open << false;
        QTest::newRow("moved out of a closed quarter") << true << closed << open << true;
        QTest::newRow("moved into a closed quarter") << true << open << closed << true;
        QTest::newRow("open to open") << true << open << open.addMonths(3) << false;
    }
    void closedQuarters()
    {
        QFETCH(bool, existing);
        QFETCH(QDate, stored);
        QFETCH(QDate, picked);
        QFETCH(bool, refused);
        closeQuarter(u"20062"_s);
        BevetelSor sor = UjBevetel(*db);
        std::optional<QDate> storedDatum;
        if (existing) {
            // The existing row is inserted directly because PostBevetel would refuse to put it
            // into the closed quarter.
            db->exec(
                u"INSERT INTO bevetel (bevetel, datum, osszeg, lezarva) VALUES (1, :d, 10, 'N')"_s,
                {{u"d"_s, stored.toString(Qt::ISODate)}});
            sor = *LoadBevetel(*db, 1);
            storedDatum = sor.datum;
        }
        sor.osszeg = 500;
        const PostResult result = PostBevetel(*db, sor, storedDatum, picked, 15);
        QCOMPARE(result, refused ? PostResult::QuarterClosed : PostResult::Posted);
        const auto after = LoadBevetel(*db, 1);
        // A refused posting changes nothing: a new row is never written and an existing row keeps
        // its amount of 10.
        if (refused) {
            QCOMPARE(after.has_value(), existing);
            if (existing)
                QCOMPARE(after->osszeg, Osszeg(10));
        } else {
            QCOMPARE(after->datum, picked);
            QCOMPARE(after->osszeg, Osszeg(500));
        }
    }

    // Expenses are not checked against closed quarters: 10 April 2006 lies in the closed 20062 and
    // the row is still stored.
    void expensesAcceptAnyQuarter()
    {
        closeQuarter(u"20062"_s);
        KiadasSor sor = UjKiadas(*db);
        QCOMPARE(sor.kiadas, 1);
        QCOMPARE(sor.lezarva, u"N"_s);
        sor.osszeg = 700;
        sor.bizonylat = u"K-1"_s;
        PostKiadas(*db, sor, true, QDate(2006, 4, 10));
        const auto stored = LoadKiadas(*db, 1);
        QVERIFY(stored);
        QCOMPARE(stored->negyedev, u"20062"_s);
        QCOMPARE(stored->osszeg, Osszeg(700));
        QCOMPARE(stored->bizonylat, u"K-1"_s);
        QCOMPARE(UjKiadas(*db).kiadas, 2);
    }

    void editingKeepsNumberAndClosedFlagAndFailsOnAVanishedRow()
    {
        // 'X' is neither flag value a new row gets, so the check below can tell that the edit
        // carried the stored flag over rather than resetting it.
        db->exec(
            u"INSERT INTO bevetel (bevetel, datum, osszeg, lezarva) VALUES (4, '2006-07-01', 1, 'X')"_s);
        BevetelSor sor = *LoadBevetel(*db, 4);
        sor.megjegyzes = u"javítva"_s;
        QCOMPARE(PostBevetel(*db, sor, sor.datum, sor.datum, 15), PostResult::Posted);
        const auto stored = LoadBevetel(*db, 4);
        QCOMPARE(stored->megjegyzes, u"javítva"_s);
        QCOMPARE(stored->lezarva, u"X"_s);
        QCOMPARE(rowsIn(u"bevetel"_s), 1);

        db->exec(u"DELETE FROM bevetel"_s);
        // Editing a row whose stored copy is gone throws Error and does not create it again.
        QVERIFY_THROWS_EXCEPTION(Error, PostBevetel(*db, sor, sor.datum, sor.datum, 15));
        QCOMPARE(rowsIn(u"bevetel"_s), 0);
        KiadasSor expense = UjKiadas(*db);
        // Passing false for an expense that was never stored is treated like an edit of a vanished
        // row and throws.
        QVERIFY_THROWS_EXCEPTION(Error, PostKiadas(*db, expense, false, expense.datum));
        QCOMPARE(rowsIn(u"kiadas"_s), 0);
    }

    // Refusing a number taken since the row was opened would refuse it on
    // every retry: the row goes under the next free number, the first stays.
    void aTakenNumberGivesTheNextFree()
    {
        BevetelSor first = UjBevetel(*db);
        BevetelSor second = UjBevetel(*db); // both were offered number 1
        first.megjegyzes = u"első"_s;
        second.megjegyzes = u"második"_s;
        QCOMPARE(PostBevetel(*db, first, std::nullopt, first.datum, 15), PostResult::Posted);
        QCOMPARE(PostBevetel(*db, second, std::nullopt, second.datum, 15), PostResult::Posted);
        // PostBevetel writes the number the row was actually stored under back into the caller's
        // row.
        QCOMPARE(second.bevetel, 2);
        QCOMPARE(rowsIn(u"bevetel"_s), 2);
        QCOMPARE(LoadBevetel(*db, 1)->megjegyzes, u"első"_s);
        QCOMPARE(LoadBevetel(*db, 2)->megjegyzes, u"második"_s);
    }

    // LeirasLista drops NULL, empty and blank descriptions and duplicates, keeps case variants
    // apart, and sorts with cs as a letter after c, so cukor comes before csiga.
    void pickListHoldsEachDescriptionOnceSortedAndNoneEmpty()
    {
        db->exec(
            u"INSERT INTO bevetel (bevetel, leiras) VALUES (1, 'zab'), (2, 'Alma'), (3, NULL), "
            "(4, ''), (5, 'csiga'), (6, 'alma'), (7, 'zab'), (8, 'cukor'), (9, '  ')"_s);
        QCOMPARE(LeirasLista(*db, u"bevetel"_s),
                 (QStringList{u"Alma"_s, u"alma"_s, u"cukor"_s, u"csiga"_s, u"zab"_s}));
        db->exec(
            u"INSERT INTO kiadas (kiadas, leiras) VALUES (1, 'posta'), (2, 'posta'), (3, NULL)"_s);
        QCOMPARE(LeirasLista(*db, u"kiadas"_s), QStringList{u"posta"_s});
    }
};

// Supplies main with a QCoreApplication, as these tests need no GUI.
QTEST_GUILESS_MAIN(TestEntryRules)
#include "test_entry_rules.moc"
