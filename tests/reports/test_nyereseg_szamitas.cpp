/*
 * Checks NyeresegSzamitas, which fills tmp_nyereseg with one row per period in a range from the
 * income, tax, contribution and expense ledgers. book() inserts ledger rows from
 * "ledger:period:amount" strings, and profit() reads tmp_nyereseg back as one pipe-joined string
 * per row. Each test books entries, runs the calculation by constructing a NyeresegSzamitas, and
 * compares the strings. init opens books through BooksFixture and resets the row counter, so
 * numbering starts again at 1 for each test.
 */
#include "foundation/database.h"
#include "foundation/error.h"
#include "reports/nyereseg_szamitas.h"
#include "support/books_fixture.h"

#include <QSqlQuery>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestNyeresegSzamitas : public QObject, test::BooksFixture
{
    Q_OBJECT

    int m_next = 1;

    // "ledger:period:amount": income tax base, tax or contribution paid, expense.
    void book(const QStringList &entries)
    {
        // A bevetel amount goes into adoalap and a kiadas amount into osszeg. For ado and jarulek
        // it goes into ft_fizetve, with fizetendo fixed at 99999, so only the paid amount can
        // affect the result. Any ledger name other than the first three is booked as jarulek.
        for (const QString &entry : entries) {
            const QStringList part = entry.split(u':');
            const QString sql =
                part[0] == u"bevetel"_s
                    ? u"INSERT INTO bevetel (bevetel, idoszak, adoalap) VALUES (:n, :i, :o)"_s
                : part[0] == u"kiadas"_s
                    ? u"INSERT INTO kiadas (kiadas, idoszak, osszeg) VALUES (:n, :i, :o)"_s
                : part[0] == u"ado"_s
                    ? u"INSERT INTO ado (adotip, sorszam, idoszak, fizetendo, ft_fizetve) "
                      "VALUES (1, :n, :i, 99999, :o)"_s
                    : u"INSERT INTO jarulek (jarulektip, sorszam, idoszak, fizetendo, "
                      "ft_fizetve) VALUES (1, :n, :i, 99999, :o)"_s;
            // m_next gives every inserted row a distinct number, whichever ledger it goes to.
            db->exec(sql, {{u"n"_s, m_next++}, {u"i"_s, part[1]}, {u"o"_s, part[2].toDouble()}});
        }
    }
    // idoszak|bevetel|ado|jarulek|kiadas|haszon, empty for null.
    QStringList profit()
    {
        // Rows come back sorted by period. A null column becomes an empty field and amounts are
        // printed without decimals, so a period with only an expense of 10000 reads
        // "200604||||10000|-10000".
        QSqlQuery q = db->exec(u"SELECT idoszak, bevetel, ado, jarulek, kiadas, haszon FROM "
                               "tmp_nyereseg ORDER BY idoszak"_s);
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 6; ++i)
                values << (q.isNull(i) ? QString()
                           : i == 0    ? q.value(i).toString()
                                       : QString::number(q.value(i).toDouble(), 'f', 0));
            rows << values.join(u'|');
        }
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"nyereseg"_s);
        m_next = 1;
    }
    void cleanup() { closeBooks(); }

    void perPeriodSums_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        // Income 150000+50000=200000 and expense 25000+15000=40000; profit is
        // 200000-30000-50000-40000=80000.
        QTest::newRow("all four ledgers")
            << QStringList{u"bevetel:200603:150000"_s, u"bevetel:200603:50000"_s,
                           u"ado:200603:30000"_s,      u"jarulek:200603:50000"_s,
                           u"kiadas:200603:25000"_s,   u"kiadas:200603:15000"_s}
            << QStringList{u"200603|200000|30000|50000|40000|80000"_s};
        // Ledgers with no rows give null sums, and profit is 0-10000=-10000.
        QTest::newRow("expenses only")
            << QStringList{u"kiadas:200604:10000"_s} << QStringList{u"200604||||10000|-10000"_s};
        // A tax row paid at 0 sums to 0 rather than null, and the profit stays at the full 100000.
        QTest::newRow("unpaid tax does not count")
            << QStringList{u"bevetel:200605:100000"_s, u"ado:200605:0"_s}
            << QStringList{u"200605|100000|0|||100000"_s};
        // The range 200601..200612 includes both ends: 200512 and 200701 are left out, and a
        // contribution of 3 alone gives a profit of -3.
        QTest::newRow("periods without data get no row, the range is inclusive")
            << QStringList{u"bevetel:200512:1"_s, u"bevetel:200601:2"_s, u"jarulek:200612:3"_s,
                           u"kiadas:200701:4"_s}
            << QStringList{u"200601|2||||2"_s, u"200612|||3||-3"_s};
    }
    void perPeriodSums()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        book(entries);
        // A temporary object is enough, because constructing it runs the calculation.
        NyeresegSzamitas(*db, u"200601"_s, u"200612"_s);
        QCOMPARE(profit(), expected);
    }

    void aNewRangeLeavesOnlyItsPeriods()
    {
        book({u"bevetel:200601:100"_s, u"bevetel:200701:200"_s});
        NyeresegSzamitas(*db, u"200601"_s, u"200612"_s);
        // Running the calculation again replaces the earlier period's row, and a reversed range
        // leaves the table empty.
        NyeresegSzamitas(*db, u"200701"_s, u"200712"_s);
        QCOMPARE(profit(), (QStringList{u"200701|200||||200"_s}));
        NyeresegSzamitas(*db, u"200612"_s, u"200601"_s);
        QCOMPARE(profit(), QStringList());
    }

    void aFailureLeavesTheLastResult()
    {
        book({u"bevetel:200601:100"_s});
        NyeresegSzamitas(*db, u"200601"_s, u"200612"_s);
        // Without the kiadas table the calculation throws Error, and the row from the previous
        // successful run is still there afterwards.
        db->exec(u"DROP TABLE kiadas"_s);
        QVERIFY_THROWS_EXCEPTION(Error, NyeresegSzamitas(*db, u"200601"_s, u"200612"_s));
        QCOMPARE(profit(), (QStringList{u"200601|100||||100"_s}));
    }
};

QTEST_GUILESS_MAIN(TestNyeresegSzamitas)
#include "test_nyereseg_szamitas.moc"
