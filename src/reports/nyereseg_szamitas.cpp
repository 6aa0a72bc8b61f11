/*
 * Rebuilds the profit scratch table tmp_nyereseg. One aggregate query sums each of the four
 * ledgers per period across the whole tables. The rows are then filtered to the requested range
 * and gathered per period in a sorted map, and each period is written with its profit. The delete,
 * the reads and the inserts all run inside one Transaction, which is committed only after the last
 * insert.
 */
#include "reports/nyereseg_szamitas.h"

#include "foundation/database.h"

#include <QMap>
#include <QVariant>

#include <array>

namespace kalmira {
namespace {

// The per-period sums of the four ledgers: tipus 1 income, 2 taxes,
// 3 contributions, 4 expenses.
const char *const QryTmp = "SELECT\n"
                           "  1 AS tipus,\n"
                           "  idoszak,\n"
                           "  SUM(adoalap) AS osszeg\n"
                           "FROM bevetel\n"
                           "GROUP BY idoszak\n"
                           "\n"
                           "UNION ALL\n"
                           "\n"
                           "SELECT\n"
                           "  2 AS tipus,\n"
                           "  idoszak,\n"
                           "  SUM(ft_fizetve) AS osszeg\n"
                           "FROM ado\n"
                           "GROUP BY idoszak\n"
                           "\n"
                           "UNION ALL\n"
                           "\n"
                           "SELECT\n"
                           "  3 AS tipus,\n"
                           "  idoszak,\n"
                           "  SUM(ft_fizetve) AS osszeg\n"
                           "FROM jarulek\n"
                           "GROUP BY idoszak\n"
                           "\n"
                           "UNION ALL\n"
                           "\n"
                           "SELECT\n"
                           "  4 AS tipus,\n"
                           "  idoszak,\n"
                           "  SUM(osszeg) AS osszeg\n"
                           "FROM kiadas\n"
                           "GROUP BY idoszak\n"
                           "\n"
                           "ORDER BY 1,2;";

// bevetel, ado, jarulek, kiadas of one period, in tipus order.
using Sums = std::array<QVariant, 4>;

// Only the profit treats a missing sum as 0; the stored ledger columns keep the null.
double orZero(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

} // namespace

void NyeresegSzamitas(Database &db, const QString &tol, const QString &ig)
{
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM tmp_nyereseg"));

    // Keyed by the period text, so the inserts below go out in ascending period order.
    QMap<QString, Sums> periods;
    QSqlQuery sums = db.exec(QString::fromLatin1(QryTmp));
    while (sums.next()) {
        const QString idoszak = sums.value(1).toString();
        // The range is tested as text on rows that are already summed, so the query itself reads
        // every period. A row with a null period is dropped before it creates a map entry.
        if (sums.value(1).isNull() || idoszak < tol || idoszak > ig)
            continue;
        const int tipus = sums.value(0).toInt();
        // operator[] creates the period's entry with four null sums the first time it is seen, so
        // a ledger with no rows for that period leaves its slot null.
        Sums &period = periods[idoszak];
        if (tipus >= 1 && tipus <= 4)
            period[tipus - 1] = sums.value(2);
    }

    QSqlQuery insert = db.prepare(
        QStringLiteral("INSERT INTO tmp_nyereseg (idoszak, bevetel, ado, jarulek, haszon, kiadas) "
                       "VALUES (:idoszak, :bevetel, :ado, :jarulek, :haszon, :kiadas)"));
    for (auto it = periods.cbegin(); it != periods.cend(); ++it) {
        const Sums &period = *it;
        // Example: income 100000, taxes 15000, contributions 18500 and no expenses give 100000 -
        // 15000 - 18500 - 0 = 66500.
        const double haszon =
            orZero(period[0]) - orZero(period[1]) - orZero(period[2]) - orZero(period[3]);
        insert.bindValue(QStringLiteral(":idoszak"), it.key());
        insert.bindValue(QStringLiteral(":bevetel"), period[0]);
        insert.bindValue(QStringLiteral(":ado"), period[1]);
        insert.bindValue(QStringLiteral(":jarulek"), period[2]);
        insert.bindValue(QStringLiteral(":haszon"), haszon);
        insert.bindValue(QStringLiteral(":kiadas"), period[3]);
        db.execPrepared(insert);
    }
    transaction.commit();
}

} // namespace kalmira
