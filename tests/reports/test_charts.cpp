// What the three charts read from the books.
#include "foundation/database.h"
#include "reports/charts.h"
#include "support/books_fixture.h"

#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

QStringList described(const QList<ChartValue> &values)
{
    QStringList list;
    for (const ChartValue &value : values)
        list << u"%1=%2"_s.arg(value.label).arg(value.value, 0, 'f', 0);
    return list;
}

} // namespace

class TestCharts : public QObject, test::BooksFixture
{
    Q_OBJECT

    void addIncome(const QString &idoszak, const QVariant &leiras, double osszeg)
    {
        static int number = 0;
        db->exec(u"INSERT INTO bevetel (bevetel, idoszak, leiras, osszeg, adoalap) "
                 "VALUES (:n, :i, :l, :o, :o)"_s,
                 {{u"n"_s, ++number}, {u"i"_s, idoszak}, {u"l"_s, leiras}, {u"o"_s, osszeg}});
    }

private Q_SLOTS:
    void init() { openBooks(u"charts"_s); }
    void cleanup() { closeBooks(); }

    // January 100000 and March 50000: two bars; the ends of the range count,
    // what lies outside does not, a month without income has no bar.
    void incomePerMonth()
    {
        addIncome(u"200601"_s, u"a"_s, 60000);
        addIncome(u"200601"_s, u"b"_s, 40000);
        addIncome(u"200603"_s, u"a"_s, 50000);
        addIncome(u"200512"_s, u"a"_s, 999);
        addIncome(u"200701"_s, u"a"_s, 999);
        QCOMPARE(described(incomeByPeriod(*db, u"200601"_s, u"200612"_s)),
                 (QStringList{u"200601=100000"_s, u"200603=50000"_s}));
        addIncome(u"200612"_s, u"a"_s, 7);
        QCOMPARE(incomeByPeriod(*db, u"200601"_s, u"200612"_s).size(), 3);
        QVERIFY(incomeByPeriod(*db, u"200801"_s, u"200812"_s).isEmpty());
    }

    // One slice per description with its sum; an empty description, stored
    // empty or missing, is one slice of its own.
    void incomePerDescription()
    {
        addIncome(u"200602"_s, u"Tanácsadás"_s, 100000);
        addIncome(u"200605"_s, u"Tanácsadás"_s, 20000);
        addIncome(u"200603"_s, u""_s, 3000);
        addIncome(u"200604"_s, QVariant(), 500);
        addIncome(u"200604"_s, u"Fordítás"_s, 7000);
        addIncome(u"200701"_s, u"Fordítás"_s, 999);
        const QStringList slices = described(incomeByDescription(*db, u"200601"_s, u"200612"_s));
        QCOMPARE(slices.size(), 3);
        QVERIFY(slices.contains(u"Tanácsadás=120000"_s));
        QVERIFY(slices.contains(u"Fordítás=7000"_s));
        QVERIFY(slices.contains(u"=3500"_s));
    }

    // Outgoings point down; a missing value is 0; only the range is read.
    void profitPerMonth()
    {
        db->exec(u"INSERT INTO tmp_nyereseg (idoszak, bevetel, ado, jarulek, kiadas, haszon) "
                 "VALUES ('200604', 200000, 30000, 50000, 40000, 80000), "
                 "('200605', NULL, 30000, NULL, NULL, -30000), "
                 "('200701', 1, 1, 1, 1, -2)"_s);
        const QList<ProfitMonth> months = profitByPeriod(*db, u"200601"_s, u"200612"_s);
        QCOMPARE(months.size(), 2);
        QCOMPARE(months[0].idoszak, u"200604"_s);
        QCOMPARE(months[0].bevetel, 200000.0);
        QCOMPARE(months[0].ado, -30000.0);
        QCOMPARE(months[0].jarulek, -50000.0);
        QCOMPARE(months[0].kiadas, -40000.0);
        QCOMPARE(months[0].haszon, 80000.0);
        QCOMPARE(months[1].bevetel, 0.0);
        QCOMPARE(months[1].ado, -30000.0);
        QCOMPARE(months[1].jarulek, 0.0);
        QCOMPARE(months[1].haszon, -30000.0);
    }
};

QTEST_GUILESS_MAIN(TestCharts)
#include "test_charts.moc"
