/*
 * Tests closing a quarter with NegyedevZarasa. Each case seeds income, expense and tax rows
 * through the shared fixture's database, runs the closing, then reads the tables back. The checks
 * cover which income rows were marked, which tax row was booked and whether the quarter was
 * recorded in zaras. Refusals and failures compare a sorted text dump of the touched tables before
 * and after the call, so any partial write shows up as a difference. Each case opens fresh books
 * in init and closes them in cleanup, so no rows carry over between cases.
 */
#include "foundation/database.h"
#include "ledgers/quarter_closing.h"
#include "ledgers/quarters.h"
#include "support/books_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestQuarterClosing : public QObject, test::BooksFixture
{
    Q_OBJECT

    const QDate today{2006, 7, 3};
    // Tax type key passed as the EVA type; the refusal cases set it against 0 and 99, which must
    // be rejected as missing types.
    static constexpr int Eva = 1;

    // Inserts one open ('N') income row. Passing an invalid QVariant for novelo or csokkento
    // stores NULL, which the base tests treat as no item.
    void addIncome(int n, const QString &negyedev, QVariant osszeg, QVariant novelo = 0.0,
                   QVariant csokkento = 0.0)
    {
        db->exec(u"INSERT INTO bevetel (bevetel, negyedev, osszeg, novelo, csokkento, lezarva) "
                 "VALUES (:n, :q, :o, :nov, :cs, 'N')"_s,
                 {{u"n"_s, n},
                  {u"q"_s, negyedev},
                  {u"o"_s, osszeg},
                  {u"nov"_s, novelo},
                  {u"cs"_s, csokkento}});
    }
    // Every row of the tables closing touches, as text, to compare whole books.
    QStringList books()
    {
        QStringList out;
        for (const QString &table : {u"bevetel"_s, u"kiadas"_s, u"ado"_s, u"zaras"_s}) {
            QSqlQuery q = db->exec(u"SELECT * FROM "_s + table);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? u"NULL"_s : q.value(i).toString());
                out << table + u": "_s + values.join(u'|');
            }
        }
        // Sorted so the comparison ignores the order the engine returns rows in; NULL is spelled
        // out so it stays distinct from an empty text.
        out.sort();
        return out;
    }
    // Returns the first column of each result row as text, in the query's order.
    QStringList column(const QString &sql)
    {
        QSqlQuery q = db->exec(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private Q_SLOTS:
    // Each case gets its own books fixed at 2006-07-03, the date the closing stamps on the new tax
    // row.
    void init() { openBooks(u"closing"_s, today); }
    void cleanup() { closeBooks(); }

    void closingBooksTheQuartersTaxRow()
    {
        addIncome(1, u"20062"_s, 100000.0);
        addIncome(2, u"20062"_s, 50000.0);
        addIncome(3, u"20061"_s, 70000.0);
        db->exec(
            u"INSERT INTO kiadas (kiadas, negyedev, osszeg, lezarva) VALUES (1, '20062', 9, 'N')"_s);
        db->exec(
            u"INSERT INTO ado (adotip, sorszam, fizetendo) VALUES (1, 1, 5), (1, 2, 6), (2, 7, 1)"_s);

        // Only the two 20062 income rows count: base 100000 + 50000 = 150000, and at rate 15 the
        // tax is 150000 * 15 / 100 = 22500. Type 1 already has numbers 1 and 2, so the new row is
        // number 3; the type-2 row numbered 7 does not affect it.
        const ZarasEredmeny zaras = NegyedevZarasa(*db, u"20062"_s, Eva, 15, today);
        QVERIFY(zaras);
        QCOMPARE(zaras->adoalap, 150000.0);
        QCOMPARE(zaras->fizetendo, 22500.0);
        QCOMPARE(zaras->sorszam, 3);

        // The 20061 income row stays open, and so does the expense row of the closed quarter.
        QCOMPARE(column(u"SELECT lezarva FROM bevetel ORDER BY bevetel"_s),
                 (QStringList{u"I"_s, u"I"_s, u"N"_s}));
        QCOMPARE(column(u"SELECT lezarva FROM kiadas"_s), QStringList{u"N"_s});
        QCOMPARE(column(u"SELECT negyedev FROM zaras"_s), QStringList{u"20062"_s});
        QVERIFY(NegyedevLezarva(*db, u"20062"_s));

        QSqlQuery q = db->exec(u"SELECT * FROM ado WHERE adotip=1 AND sorszam=3"_s);
        QVERIFY(q.next());
        const QSqlRecord row = q.record();
        // The period comes from the closing date's month, 200607 for 2006-07-03, not from the
        // quarter closed.
        const QVariantMap expected{{u"dat_esedekes"_s, u"2006-07-03"_s},
                                   {u"idoszak"_s, u"200607"_s},
                                   {u"adoalap"_s, 150000.0},
                                   {u"mertek"_s, 15.0},
                                   {u"csokkento"_s, 0.0},
                                   {u"novelo"_s, 0.0},
                                   {u"fizetendo"_s, 22500.0},
                                   {u"kifizetve"_s, u"N"_s},
                                   {u"bevallva"_s, u"N"_s},
                                   {u"ft_fizetve"_s, 0.0},
                                   {u"ft_hatralek"_s, 0.0}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()).toString(), it.value().toString());
        QVERIFY(row.isNull(u"dat_kifizet"_s));
        QVERIFY(row.isNull(u"dat_bevall"_s));
        // Three seeded rows plus exactly one new tax row.
        QCOMPARE(column(u"SELECT COUNT(*) FROM ado"_s), QStringList{u"4"_s});
    }

    void baseAndNumber_data()
    {
        QTest::addColumn<QString>("negyedev");
        QTest::addColumn<double>("adoalap");
        QTest::addColumn<int>("sorszam");
        // Income of 20063: 100000 + 5000 - 20000, and 40000 with empty items.
        QTest::newRow("items and empty items") << u"20063"_s << 125000.0 << 1;
        // A quarter with no income closes with base 0; with an empty ado table the first number is
        // 1.
        QTest::newRow("no income rows") << u"20064"_s << 0.0 << 1;
        // A quarter digit outside 1..4 is still closed, with base 0.
        QTest::newRow("quarter digit 5") << u"20065"_s << 0.0 << 1;
    }
    void baseAndNumber()
    {
        QFETCH(QString, negyedev);
        addIncome(1, u"20063"_s, 100000.0, 5000.0, 20000.0);
        addIncome(2, u"20063"_s, 40000.0, QVariant(), QVariant());
        const ZarasEredmeny zaras = NegyedevZarasa(*db, negyedev, Eva, 10, today);
        QVERIFY(zaras);
        QTEST(zaras->adoalap, "adoalap");
        QTEST(zaras->sorszam, "sorszam");
        // The rate here is 10, so the tax is one tenth of the base: 125000 gives 12500.
        QCOMPARE(zaras->fizetendo, zaras->adoalap / 10);
        QCOMPARE(column(u"SELECT negyedev FROM zaras"_s), QStringList{negyedev});
        // Exactly one tax row exists, and it carries the returned base.
        QCOMPARE(column(u"SELECT adoalap FROM ado"_s),
                 QStringList{QString::number(zaras->adoalap)});
    }

    void aClosedQuarterIsNotClosedAgain()
    {
        addIncome(1, u"20062"_s, 100000.0);
        QVERIFY(NegyedevZarasa(*db, u"20062"_s, Eva, 15, today));
        addIncome(2, u"20062"_s, 50000.0); // reached the closed quarter later
        const QStringList before = books();
        // The quarter already in zaras is refused as MarLezarva before anything is written, so the
        // later open row stays unmarked.
        const ZarasEredmeny again = NegyedevZarasa(*db, u"20062"_s, Eva, 15, today);
        QVERIFY(!again);
        QCOMPARE(again.akadaly, ZarasAkadaly::MarLezarva);
        QCOMPARE(books(), before);
    }

    // Settings that were never loaded or name nothing book nothing.
    void missingEvaSettingsAreRefused_data()
    {
        QTest::addColumn<int>("eva");
        QTest::addColumn<double>("evaszorzo");
        QTest::addColumn<int>("akadaly");
        QTest::addColumn<QString>("setting");
        // Stored as int because the data column is declared int; the test casts the result back
        // before comparing.
        const int type = int(ZarasAkadaly::HianyzoEvaTipus);
        const int rate = int(ZarasAkadaly::HianyzoEvaSzorzo);
        QTest::newRow("no EVA type") << 0 << 15.0 << type << u"EVA jogcíme"_s;
        QTest::newRow("a type that does not exist") << 99 << 15.0 << type << u"EVA jogcíme"_s;
        QTest::newRow("no rate") << Eva << 0.0 << rate << u"EVA szorzó"_s;
        QTest::newRow("negative rate") << Eva << -15.0 << rate << u"EVA szorzó"_s;
    }
    void missingEvaSettingsAreRefused()
    {
        QFETCH(int, eva);
        QFETCH(double, evaszorzo);
        QFETCH(int, akadaly);
        QFETCH(QString, setting);
        addIncome(1, u"20062"_s, 100000.0);
        const QStringList before = books();
        const ZarasEredmeny zaras = NegyedevZarasa(*db, u"20062"_s, eva, evaszorzo, today);
        QVERIFY(!zaras);
        QCOMPARE(int(zaras.akadaly), akadaly);
        // The refusal message must name the missing setting.
        QVERIFY(ZarasAkadalyUzenet(zaras.akadaly).contains(setting));
        QCOMPARE(books(), before);
        // A refusal must not record the quarter as closed.
        QVERIFY(!NegyedevLezarva(*db, u"20062"_s));
    }

    void aFailureLeavesTheBooksAsTheyWere_data()
    {
        QTest::addColumn<QString>("failingTable");
        QTest::newRow("tax row") << u"ado"_s;
        QTest::newRow("closed quarter") << u"zaras"_s;
    }
    void aFailureLeavesTheBooksAsTheyWere()
    {
        QFETCH(QString, failingTable);
        addIncome(1, u"20062"_s, 100000.0);
        addIncome(2, u"20062"_s, 50000.0);
        // Existing type-1 row number 1, so a closing would book number 2.
        db->exec(u"INSERT INTO ado (adotip, sorszam) VALUES (1, 1)"_s);
        // The income rows are marked before either insert is refused.
        if (test::onServer()) {
            // On a server, a PL/pgSQL trigger function raises; in the other branch, SQLite's
            // RAISE(ABORT) aborts the insert the same way.
            db->exec(u"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                     "$$BEGIN RAISE EXCEPTION 'refused for the test'; END$$"_s);
            db->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW "
                     "EXECUTE FUNCTION refuse()"_s.arg(failingTable));
        } else {
            db->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                     "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"_s.arg(failingTable));
        }
        const QStringList before = books();
        // The closing must surface the refused insert as an Error and roll back the income marks
        // made before it.
        QVERIFY_THROWS_EXCEPTION(Error, NegyedevZarasa(*db, u"20062"_s, Eva, 15, today));
        QCOMPARE(books(), before);
        QVERIFY(!NegyedevLezarva(*db, u"20062"_s));
        // PostgreSQL drops a trigger by table, SQLite by name alone.
        db->exec(test::onServer() ? u"DROP TRIGGER refuse ON %1"_s.arg(failingTable)
                                  : u"DROP TRIGGER refuse"_s);
        // With the trigger gone the same closing succeeds, showing the failed attempt left no
        // zaras row or marks behind.
        QVERIFY(NegyedevZarasa(*db, u"20062"_s, Eva, 15, today));
    }
};

QTEST_GUILESS_MAIN(TestQuarterClosing)
#include "test_quarter_closing.moc"
