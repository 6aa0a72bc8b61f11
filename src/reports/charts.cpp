/*
 * Supplies the data for the three report charts. chartSql gives each kind's query over a period
 * range, which chartParams binds, and the fetch functions run it through Database::exec and turn
 * the rows into values. Income by period and by description yields pairs of label and sum. Profit
 * yields six numbers per period from tmp_nyereseg, with the three cost columns negated.
 * chartFileName and chartTables give each kind's CSV name and the table it reads.
 */
#include "reports/charts.h"

#include "foundation/database.h"

#include <QSqlQuery>
#include <QStringList>

namespace kalmira {
namespace {

QString lines(const QStringList &text)
{
    return text.join(QLatin1Char('\n'));
}

QList<ChartValue> values(Database &db, ChartKind kind, const QString &tol, const QString &ig)
{
    // Column 0 is read as the label and column 1 as the value, which fits the two kinds whose
    // queries select two columns. A NULL label reads as an empty string and a NULL sum as 0.
    QSqlQuery query = db.exec(chartSql(kind), chartParams(tol, ig));
    QList<ChartValue> list;
    while (query.next())
        list.append({query.value(0).toString(), query.value(1).toDouble()});
    return list;
}

} // namespace

QString chartSql(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Bevetel:
        // BETWEEN includes both ends of the period range, and ORDER BY 1 sorts on the first
        // selected column.
        return lines({QStringLiteral("SELECT"), QStringLiteral(" idoszak,"),
                      QStringLiteral(" SUM(osszeg) AS osszeg"), QStringLiteral("FROM bevetel"),
                      QStringLiteral(" WHERE idoszak BETWEEN :pido1 AND :pido2"),
                      QStringLiteral("GROUP BY idoszak"), QStringLiteral("ORDER BY 1;")});
    case ChartKind::BevetelMegoszlas:
        return lines({QStringLiteral("SELECT"), QStringLiteral(" leiras,"),
                      QStringLiteral(" SUM(osszeg) AS osszeg"), QStringLiteral("FROM bevetel"),
                      QStringLiteral(" WHERE idoszak BETWEEN :pido1 AND :pido2"),
                      QStringLiteral("GROUP BY leiras"), QStringLiteral("ORDER BY 1;")});
    case ChartKind::Nyereseg:
        // The three cost columns are negated, so a stored ado of 100 is returned as -100, while
        // bevetel and haszon keep their sign.
        return lines({QStringLiteral("SELECT"), QStringLiteral(" idoszak,"),
                      QStringLiteral(" bevetel,"), QStringLiteral(" ado * -1 AS ado,"),
                      QStringLiteral(" jarulek * -1 AS jarulek,"),
                      QStringLiteral(" kiadas * -1 AS kiadas,"), QStringLiteral(" haszon"),
                      QStringLiteral("FROM tmp_nyereseg"),
                      QStringLiteral(" WHERE idoszak BETWEEN :pido1 AND :pido2"),
                      QStringLiteral("ORDER BY 1;")});
    }
    return {};
}

QString chartFileName(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Bevetel:
        return QStringLiteral("Bevétel.csv");
    case ChartKind::BevetelMegoszlas:
        return QStringLiteral("Bevétel_megoszlás.csv");
    case ChartKind::Nyereseg:
        return QStringLiteral("Nyereség.csv");
    }
    return {};
}

QStringList chartTables(ChartKind kind)
{
    // Nyereség reads tmp_nyereseg, and both income kinds read bevetel.
    return {kind == ChartKind::Nyereseg ? QStringLiteral("tmp_nyereseg")
                                        : QStringLiteral("bevetel")};
}

QVariantMap chartParams(const QString &tol, const QString &ig)
{
    return {{QStringLiteral("pido1"), tol}, {QStringLiteral("pido2"), ig}};
}

QList<ChartValue> incomeByPeriod(Database &db, const QString &tol, const QString &ig)
{
    return values(db, ChartKind::Bevetel, tol, ig);
}

// The query groups an empty text apart from a missing one; on the chart
// both are the one slice without a description.
QList<ChartValue> incomeByDescription(Database &db, const QString &tol, const QString &ig)
{
    QList<ChartValue> list;
    // The first row with an empty label keeps its place and later ones add into it. For example,
    // rows ('', 5), ('A', 10), ('', 3) become ('', 8), ('A', 10).
    int empty = -1;
    for (const ChartValue &value : values(db, ChartKind::BevetelMegoszlas, tol, ig)) {
        if (!value.label.isEmpty()) {
            list << value;
        } else if (empty < 0) {
            empty = int(list.size());
            list << value;
        } else {
            list[empty].value += value.value;
        }
    }
    return list;
}

QList<ProfitMonth> profitByPeriod(Database &db, const QString &tol, const QString &ig)
{
    QSqlQuery query = db.exec(chartSql(ChartKind::Nyereseg), chartParams(tol, ig));
    QList<ProfitMonth> list;
    // Columns are read by position in the order the query selects them: period, bevetel, ado,
    // jarulek, kiadas, haszon.
    while (query.next())
        list.append({query.value(0).toString(), query.value(1).toDouble(),
                     query.value(2).toDouble(), query.value(3).toDouble(),
                     query.value(4).toDouble(), query.value(5).toDouble()});
    return list;
}

} // namespace kalmira
