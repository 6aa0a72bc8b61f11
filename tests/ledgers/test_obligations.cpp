/*
 * Tests obligations on the tax (ado) and contribution (jarulek) sides. These cover new rows
 * numbered per type with defaults taken from the type, saving with the period taken from the due
 * date, and the amount computation from a base and the type's values. They also cover the payment
 * suggestion from a year's balance, payment and declaration and their undo, and storing, searching
 * and deleting types. init empties both type tables, so only the types a test adds exist. Helpers
 * insert tax rows directly and read them back as raw records.
 */
#include "foundation/clock.h"
#include "foundation/database.h"
#include "ledgers/obligations.h"
#include "ledgers/type_catalogue.h"
#include "support/books_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

// Lets Osszeg serve as a QTest column type for the computation data.
Q_DECLARE_METATYPE(kalmira::Osszeg)

class TestObligations : public QObject, test::BooksFixture
{
    Q_OBJECT

    const KotelezettsegOldal &ado = KotelezettsegOldal::ado();

    int addType(const QString &table, const QString &name, Osszeg mertek, Osszeg csokk, Osszeg nov,
                const QString &fix)
    {
        // The key -1 marks an unsaved type; TipusMentes stores it as new and writes the assigned
        // key back into tipus.kulcs.
        Tipus tipus{{}, -1, name, mertek, csokk, nov, fix};
        TipusMentes(*db,
                    table == u"ado"_s ? KotelezettsegOldal::ado() : KotelezettsegOldal::jarulek(),
                    tipus);
        return tipus.kulcs;
    }
    // A stored tax row of the type with an amount due, optionally paid.
    void addDue(int tipus, int sorszam, const QString &idoszak, double fizetendo,
                Osszeg fizetve = std::nullopt)
    {
        // With a paid amount the row gets that sum in ft_fizetve and kifizetve 'I'; without one it
        // gets 0 and 'N'.
        db->exec(u"INSERT INTO ado (adotip, sorszam, idoszak, fizetendo, ft_fizetve, kifizetve) "
                 "VALUES (:t, :s, :i, :f, :p, :k)"_s,
                 {{u"t"_s, tipus},
                  {u"s"_s, sorszam},
                  {u"i"_s, idoszak},
                  {u"f"_s, fizetendo},
                  {u"p"_s, fizetve ? QVariant(*fizetve) : QVariant(0.0)},
                  {u"k"_s, fizetve ? u"I"_s : u"N"_s}});
    }
    RowRef ref(int tipus, int sorszam)
    {
        const std::optional<Kotelezettseg> row = KotelezettsegOlvas(*db, ado, tipus, sorszam);
        // An absent row gives an empty RowRef.
        return row ? row->ref : RowRef();
    }
    QSqlRecord stored(int tipus, int sorszam)
    {
        QSqlQuery q = db->exec(u"SELECT * FROM ado WHERE adotip=:t AND sorszam=:s"_s,
                               {{u"t"_s, tipus}, {u"s"_s, sorszam}});
        // An absent row gives an empty QSqlRecord, which the type-deletion test tells apart with
        // isEmpty.
        return q.next() ? q.record() : QSqlRecord();
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"obligations"_s);
        // Whatever types the books hold on opening are removed, so searches and lookups see only
        // the types each test adds.
        db->exec(u"DELETE FROM adotip"_s);
        db->exec(u"DELETE FROM jarulektip"_s);
    }
    void cleanup() { closeBooks(); }

    void newRowsAreNumberedPerTypeWithTheirDefaults()
    {
        const int a = addType(u"ado"_s, u"A"_s, 15, 0, 0, u"N"_s);
        const int b = addType(u"ado"_s, u"B"_s, std::nullopt, 0, 0, u"N"_s);
        // A new row takes the type's rate (15 here), the given due date, flags 'N' and zero
        // amounts due and outstanding.
        Kotelezettseg first = UjKotelezettseg(*db, ado, a, QDate(2006, 5, 31));
        QCOMPARE(first.sorszam, 1);
        QCOMPARE(first.mertek, Osszeg(15));
        QCOMPARE(first.dat_esedekes, QDate(2006, 5, 31));
        QCOMPARE(first.kifizetve, u"N"_s);
        QCOMPARE(first.bevallva, u"N"_s);
        QCOMPARE(first.fizetendo, Osszeg(0));
        QCOMPARE(first.ft_hatralek, Osszeg(0));
        // A row never stored takes no number.
        QCOMPARE(UjKotelezettseg(*db, ado, a, QDate(2006, 5, 31)).sorszam, 1);
        // True stores the row as new; after that, type a offers number 2.
        KotelezettsegMentes(*db, ado, first, true);
        QCOMPARE(UjKotelezettseg(*db, ado, a, QDate(2006, 5, 31)).sorszam, 2);
        // The second type counts by itself and has no rate to offer.
        const Kotelezettseg other = UjKotelezettseg(*db, ado, b, QDate(2006, 5, 31));
        QCOMPARE(other.sorszam, 1);
        QVERIFY(!other.mertek.has_value());
        // The jarulek side counts by itself, so the same type number starts again at 1 there.
        QCOMPARE(UjKotelezettseg(*db, KotelezettsegOldal::jarulek(), a, QDate(2006, 5, 31)).sorszam,
                 1);
    }

    void savingTakesThePeriodFromTheDueDateAndKeepsAmountsUnrounded()
    {
        // Type 3 is not in the catalogue, yet a row for it can still be made and stored.
        Kotelezettseg row = UjKotelezettseg(*db, ado, 3, QDate(2006, 1, 31));
        row.fizetendo = 1851.75;
        row.adoalap = std::nullopt;
        KotelezettsegMentes(*db, ado, row, true);
        QCOMPARE(stored(3, 1).value(u"idoszak"_s).toString(), u"200601"_s);

        row.dat_esedekes = QDate(2006, 2, 1);
        // False updates the stored row, and the period is derived again from the new due date: 1
        // February gives 200602.
        KotelezettsegMentes(*db, ado, row, false);
        const std::optional<Kotelezettseg> back = KotelezettsegOlvas(*db, ado, 3, 1);
        QVERIFY(back);
        QCOMPARE(back->idoszak, u"200602"_s);
        QCOMPARE(back->dat_esedekes, QDate(2006, 2, 1));
        QCOMPARE(back->fizetendo, Osszeg(1851.75));
        QVERIFY(!back->adoalap.has_value());
        // A new row never takes a number held in the type: it goes under the
        // next free one and the row holding the number stays as it was.
        Kotelezettseg again = row;
        again.fizetendo = 7;
        KotelezettsegMentes(*db, ado, again, true);
        QCOMPARE(again.sorszam, 2);
        QCOMPARE(KotelezettsegOlvas(*db, ado, 3, 1)->fizetendo, Osszeg(1851.75));
        QCOMPARE(KotelezettsegOlvas(*db, ado, 3, 2)->fizetendo, Osszeg(7));
    }

    // With flag 'N' the rates are percentages of the base: 200000 × 15% = 30000, minus 2% = 4000,
    // plus 0.5% = 1000, gives 27000. With 'I' the rate, reduction and increase are amounts: 12000
    // - 0 + 500 = 12500. An empty reduction leaves the amount due and the reduction empty, and an
    // empty base leaves all three empty.
    void computeButton_data()
    {
        QTest::addColumn<QString>("fix");
        QTest::addColumn<Osszeg>("adoalap");
        QTest::addColumn<Osszeg>("mertek");
        QTest::addColumn<Osszeg>("csokkmertek");
        QTest::addColumn<Osszeg>("novmertek");
        QTest::addColumn<Osszeg>("fizetendo");
        QTest::addColumn<Osszeg>("csokkento");
        QTest::addColumn<Osszeg>("novelo");
        const Osszeg none;
        QTest::newRow("percentages")
            << u"N"_s << Osszeg(200000) << Osszeg(15) << Osszeg(2) << Osszeg(0.5) << Osszeg(27000)
            << Osszeg(4000) << Osszeg(1000);
        QTest::newRow("unrounded") << u"N"_s << Osszeg(12345) << Osszeg(15) << Osszeg(0)
                                   << Osszeg(0) << Osszeg(1851.75) << Osszeg(0) << Osszeg(0);
        QTest::newRow("empty flag is percentages")
            << QString() << Osszeg(1000) << Osszeg(10) << Osszeg(0) << Osszeg(0) << Osszeg(100)
            << Osszeg(0) << Osszeg(0);
        QTest::newRow("fixed ignores the base")
            << u"I"_s << Osszeg(987654) << Osszeg(12000) << Osszeg(0) << Osszeg(500)
            << Osszeg(12500) << Osszeg(0) << Osszeg(500);
        QTest::newRow("fixed, rate changed in the row")
            << u"I"_s << none << Osszeg(10000) << Osszeg(300) << Osszeg(500) << Osszeg(10200)
            << Osszeg(300) << Osszeg(500);
        QTest::newRow("empty reduction") << u"N"_s << Osszeg(200000) << Osszeg(15) << none
                                         << Osszeg(0.5) << none << none << Osszeg(1000);
        QTest::newRow("fixed, empty reduction") << u"I"_s << Osszeg(1) << Osszeg(12000) << none
                                                << Osszeg(500) << none << none << Osszeg(500);
        QTest::newRow("empty base")
            << u"N"_s << none << Osszeg(15) << Osszeg(2) << Osszeg(0.5) << none << none << none;
    }
    // The type's values are read back from the catalogue, as the button does.
    void computeButton()
    {
        QFETCH(QString, fix);
        QFETCH(Osszeg, adoalap);
        QFETCH(Osszeg, mertek);
        QFETCH(Osszeg, csokkmertek);
        QFETCH(Osszeg, novmertek);
        // The type is stored with rate 99, which never shows in the results, so the rate passed
        // with the row is the one used.
        const int tipus = addType(u"jarulek"_s, u"J"_s, 99, csokkmertek, novmertek, fix);
        const Szamitas got = FizetendoSzamitas(
            adoalap, mertek, TipusErtekei(*db, KotelezettsegOldal::jarulek(), tipus));
        QTEST(got.fizetendo, "fizetendo");
        QTEST(got.csokkento, "csokkento");
        QTEST(got.novelo, "novelo");
    }

    void aMissingTypeLeavesEveryResultEmpty()
    {
        // For an unknown type the values read give empty amount due, reduction and increase.
        const Szamitas got = FizetendoSzamitas(1000, 10, TipusErtekei(*db, ado, 42));
        QVERIFY(!got.fizetendo && !got.csokkento && !got.novelo);
    }

    // The balance, amount due minus amount paid, is rounded to the nearest thousand with 500
    // rounding up; anything that ends below 1000, including zero or an overpayment, becomes 1000.
    void suggestionRoundsTheYearsBalance_data()
    {
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("suggested");
        QTest::newRow("12499") << 22499.0 << 10000.0 << 12000.0;
        QTest::newRow("12500") << 12500.0 << 0.0 << 13000.0;
        QTest::newRow("499") << 499.0 << 0.0 << 1000.0;
        QTest::newRow("nothing outstanding") << 5000.0 << 5000.0 << 1000.0;
        QTest::newRow("overpaid") << 5000.0 << 9000.0 << 1000.0;
    }
    void suggestionRoundsTheYearsBalance()
    {
        QFETCH(double, due);
        QFETCH(double, paid);
        addDue(1, 1, u"200603"_s, due, paid);
        QTEST(FizetesJavaslat(*db, ado, 1, 2006), "suggested");
    }

    void suggestionSumsTheDueYearOfTheTypeOnly()
    {
        // The fixed clock lies in 2009, so the year argument, not today's date, chooses the rows
        // summed.
        Clock::setFixed(QDate(2009, 7, 1));
        addDue(1, 1, u"200512"_s, 100000);
        addDue(1, 2, u"200601"_s, 10000);
        addDue(1, 3, u"200612"_s, 20000, 5000);
        addDue(1, 4, u"200701"_s, 300000);
        addDue(2, 1, u"200606"_s, 400000);
        db->exec(u"INSERT INTO jarulek (jarulektip, sorszam, idoszak, fizetendo) "
                 "VALUES (1, 1, '200606', 500000)"_s);
        // Only type 1 rows with a 2006 period count: 10000 + (20000 - 5000) = 25000; the 2005 and
        // 2007 rows, type 2 and the jarulek table are left out.
        QCOMPARE(FizetesJavaslat(*db, ado, 1, 2006), 25000.0);
        QCOMPARE(FizetesJavaslat(*db, KotelezettsegOldal::jarulek(), 1, 2006), 500000.0);
        // A type with no rows still gets the 1000 minimum.
        QCOMPARE(FizetesJavaslat(*db, ado, 9, 2006), 1000.0);
    }

    void paymentOfTheThreeRowExample()
    {
        addDue(1, 1, u"200601"_s, 10000, 10000);
        addDue(1, 2, u"200602"_s, 20000);
        addDue(1, 3, u"200603"_s, 30000);
        const double suggested = FizetesJavaslat(*db, ado, 1, 2006);
        QCOMPARE(suggested, 50000.0);
        // The whole suggested sum is booked on row 2, so its outstanding amount is 20000 - 50000 =
        // -30000, and row 3 stays unpaid.
        Megfizet(*db, ado, ref(1, 2), QDate(2006, 4, 10), suggested);
        const QSqlRecord row = stored(1, 2);
        QCOMPARE(row.value(u"kifizetve"_s).toString(), u"I"_s);
        QCOMPARE(row.value(u"dat_kifizet"_s).toString(), u"2006-04-10"_s);
        QCOMPARE(row.value(u"ft_fizetve"_s).toDouble(), 50000.0);
        QCOMPARE(row.value(u"ft_hatralek"_s).toDouble(), -30000.0);
        QCOMPARE(stored(1, 3).value(u"kifizetve"_s).toString(), u"N"_s);
    }

    void undoResetsTheFieldsItNames()
    {
        addDue(1, 1, u"200601"_s, 10000);
        // Paying 8000 on 10000 leaves 2000 outstanding, which the undo below keeps.
        Megfizet(*db, ado, ref(1, 1), QDate(2006, 2, 1), 8000);
        Bevall(*db, ado, ref(1, 1), QDate(2006, 2, 20));
        QCOMPARE(stored(1, 1).value(u"dat_bevall"_s).toString(), u"2006-02-20"_s);
        QCOMPARE(stored(1, 1).value(u"bevallva"_s).toString(), u"I"_s);

        FizetesTorles(*db, ado, ref(1, 1));
        QSqlRecord row = stored(1, 1);
        QCOMPARE(row.value(u"kifizetve"_s).toString(), u"N"_s);
        QCOMPARE(row.value(u"ft_fizetve"_s).toDouble(), 0.0);
        QVERIFY(row.value(u"dat_kifizet"_s).isNull());
        QCOMPARE(row.value(u"ft_hatralek"_s).toDouble(), 2000.0); // as the payment left it
        QCOMPARE(row.value(u"bevallva"_s).toString(), u"I"_s);    // independent

        BevallasTorles(*db, ado, ref(1, 1));
        row = stored(1, 1);
        QCOMPARE(row.value(u"bevallva"_s).toString(), u"N"_s);
        QVERIFY(row.value(u"dat_bevall"_s).isNull());
    }

    void typeSearch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // name of the type found, empty for none
        // Names match case-insensitively as substrings; when several match, the first in name
        // order is found, so szo gives Szociális hj. before Szolidaritási and c gives cégautóadó
        // before Csatorna.
        QTest::newRow("name, any case") << u"adotip_nev"_s << u"szo"_s << u"Szociális hj."_s;
        QTest::newRow("name, upper case") << u"adotip_nev"_s << u"SZO"_s << u"Szociális hj."_s;
        QTest::newRow("accented") << u"adotip_nev"_s << u"á"_s << u"Áfa"_s;
        QTest::newRow("cs after c") << u"adotip_nev"_s << u"c"_s << u"cégautóadó"_s;
        QTest::newRow("digraph") << u"adotip_nev"_s << u"cs"_s << u"Csatorna"_s;
        QTest::newRow("no match") << u"adotip_nev"_s << u"x"_s << QString();
        // Rates match as numbers, not text: 2 finds 2.0 but not 27 or 25, 7 finds nothing, a comma
        // is read as the decimal sign, and text that is no number finds nothing.
        QTest::newRow("rate") << u"mertek"_s << u"2"_s << u"Iparűzési"_s;
        QTest::newRow("rate with comma") << u"mertek"_s << u"0,5"_s << u"Csatorna"_s;
        QTest::newRow("rate, no number") << u"mertek"_s << u"abc"_s << QString();
        QTest::newRow("rate, no match") << u"mertek"_s << u"7"_s << QString();
    }
    void typeSearch()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, found);
        for (const auto &[name, rate] : {std::pair{u"Szolidaritási"_s, 4.0},
                                         {u"Szociális hj."_s, 27.0},
                                         {u"Áfa"_s, 25.0},
                                         {u"Csatorna"_s, 0.5},
                                         {u"cégautóadó"_s, 0.0},
                                         {u"Iparűzési"_s, 2.0}})
            addType(u"ado"_s, name, rate, 0, 0, u"N"_s);
        const std::optional<int> key = TipusKeres(*db, ado, field, text);
        QCOMPARE(key ? TipusOlvas(*db, ado, *key)->nev : QString(), found);
    }

    void typesAreStoredAndChanged()
    {
        // The reduction rate is left empty and stays empty after saving.
        Tipus tipus{{}, -1, u"Helyi adó"_s, 1.5, std::nullopt, 0, u"N"_s};
        TipusMentes(*db, ado, tipus);
        QVERIFY(tipus.kulcs > 0);
        tipus.fix = u"I"_s;
        tipus.mertek = 3000;
        // Saving a type that already has a key changes the stored one rather than adding another.
        TipusMentes(*db, ado, tipus);
        const std::optional<Tipus> back = TipusOlvas(*db, ado, tipus.kulcs);
        QVERIFY(back);
        QCOMPARE(back->nev, u"Helyi adó"_s);
        QCOMPARE(back->mertek, Osszeg(3000));
        QVERIFY(!back->csokkmertek.has_value());
        QCOMPARE(back->fix, u"I"_s);
        // Deleting the type leaves its obligation rows in place.
        addDue(tipus.kulcs, 1, u"200601"_s, 100);
        TipusTorles(*db, ado, tipus.ref);
        QVERIFY(!TipusOlvas(*db, ado, tipus.kulcs));
        QVERIFY(!stored(tipus.kulcs, 1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestObligations)
#include "test_obligations.moc"
