/*
 * The income tax formulas and the list of descriptions already used in a ledger table.
 */
#include "ledgers/entry_rules.h"

#include "foundation/database.h"

#include <QSqlQuery>

namespace kalmira {

double Adoalap(Osszeg osszeg, Osszeg novelo, Osszeg csokkento)
{
    return osszeg.value_or(0) + novelo.value_or(0) - csokkento.value_or(0);
}

double Adoeloleg(double adoalap, double evaszorzo)
{
    // For example, a base of 1150 at 10 per cent gives 115. An uneven result such as 115.5 stays
    // fractional.
    return adoalap * evaszorzo / 100;
}

QStringList LeirasLista(Database &db, const QString &table)
{
    QSqlQuery query =
        db.exec(QStringLiteral(
                    "SELECT leiras FROM %1 GROUP BY leiras ORDER BY leiras COLLATE HU_CI, leiras;")
                    .arg(table));
    QStringList list;
    while (query.next()) {
        const QString leiras = query.value(0).toString();
        // Texts of blanks only are left out, as well as empty ones.
        if (!leiras.trimmed().isEmpty())
            list << leiras;
    }
    return list;
}

} // namespace kalmira
