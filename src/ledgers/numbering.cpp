/*
 * Numbers ledger and obligation rows as a gapless sequence counted from the maximum stored number.
 * A sequence may be limited to rows of one type through a scope column. InsertNumbered retries an
 * insert under a new number when its number was taken meanwhile. SorLezarva reads a row's closed
 * flag. TorolEsSorszamoz refuses closed rows, deletes the row and shifts every later number down
 * by one, all in one transaction. NumberedTable holds, in order, the table, the number column, the
 * scope column and value, and the closed-flag column.
 */
#include "ledgers/numbering.h"

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/record.h"
#include "foundation/seged.h"

#include <QSqlQuery>

#include <functional>

namespace kalmira {
namespace {

int nextOf(Database &db, const QString &sql)
{
    // 0 is the fallback VarToEgesz is given for the maximum, so the count starts at 1 when it
    // applies.
    return VarToEgesz(db.scalar(sql), 0) + 1;
}

// " AND <scope>=:pscope" when the sequence is counted per type.
QString scopeCondition(const NumberedTable &target)
{
    return target.scopeField.isEmpty() ? QString()
                                       : QStringLiteral(" AND %1=:pscope").arg(target.scopeField);
}

QVariantMap params(const NumberedTable &target, int number)
{
    QVariantMap map{{QStringLiteral("pszam"), number}};
    if (!target.scopeField.isEmpty())
        map.insert(QStringLiteral("pscope"), target.scopeValue);
    return map;
}

} // namespace

int KovetkezoBevetel(Database &db)
{
    return nextOf(db, QStringLiteral("SELECT MAX(bevetel) AS maxbev FROM bevetel;"));
}

int KovetkezoKiadas(Database &db)
{
    return nextOf(db, QStringLiteral("SELECT MAX(kiadas) AS maxbev FROM kiadas;"));
}

int KovetkezoSorszam(Database &db, const KotelezettsegOldal &oldal, int type)
{
    // The type is written into the SQL as digits, for example "WHERE tipus=3" for type 3.
    return nextOf(db, QStringLiteral("SELECT MAX(sorszam) AS maxsor FROM %1\nWHERE %2=%3;")
                          .arg(oldal.table, oldal.typeField, QString::number(type)));
}

NumberedTable NumberedTable::bevetel()
{
    // The number column is named after the table, there is no scope, and lezarva marks closed
    // rows.
    return {
        QStringLiteral("bevetel"), QStringLiteral("bevetel"), {}, {}, QStringLiteral("lezarva")};
}

NumberedTable NumberedTable::kiadas()
{
    return {QStringLiteral("kiadas"), QStringLiteral("kiadas"), {}, {}, QStringLiteral("lezarva")};
}

NumberedTable NumberedTable::obligation(const KotelezettsegOldal &oldal, int tipus)
{
    // Obligations are numbered by sorszam within each type and have no closed flag, so SorLezarva
    // is always false for them.
    return {oldal.table, QStringLiteral("sorszam"), oldal.typeField, tipus, {}};
}

int KovetkezoSzam(Database &db, const NumberedTable &target)
{
    // Unlike KovetkezoSorszam, the scope value is bound as a parameter rather than spliced into
    // the SQL.
    const QString where = target.scopeField.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE %1=:pscope").arg(target.scopeField);
    QVariantMap bound;
    if (!target.scopeField.isEmpty())
        bound.insert(QStringLiteral("pscope"), target.scopeValue);
    return VarToEgesz(db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2%3")
                                    .arg(target.numberField, target.table, where),
                                bound),
                      0) +
           1;
}

QVariant InsertNumbered(Database &db, const NumberedTable &target, QVariantMap &values)
{
    const schema::Table &table = schema::table(target.table);
    // There are at most 10 attempts, since the tenth failure is rethrown.
    for (int attempt = 1;; ++attempt) {
        try {
            return insertRecord(db, table, values);
        } catch (const Error &) {
            // Only a number taken since the row was opened is put right; any
            // other failure stands, and so does a number that keeps going.
            const int number = values.value(target.numberField).toInt();
            // Whether the failure came from a duplicate number is judged afterwards, by counting
            // rows that hold the number within the scope.
            const bool taken =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=:pszam%3")
                              .arg(target.table, target.numberField, scopeCondition(target)),
                          params(target, number))
                    .toInt() > 0;
            if (!taken || attempt == 10)
                throw;
            // The new number is written into values, which the caller reads back to learn the
            // number the row was stored under.
            values.insert(target.numberField, KovetkezoSzam(db, target));
        }
    }
}

bool SorLezarva(Database &db, const NumberedTable &target, int number)
{
    if (target.closedField.isEmpty())
        return false;
    const QVariant flag = db.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=:pszam%4")
            .arg(target.closedField, target.table, target.numberField, scopeCondition(target)),
        params(target, number));
    // Only the text "I" means closed; anything else, including no row, reads as open.
    return flag.toString() == QLatin1String("I");
}

namespace {

// Deletes the row (by remove, which says whether it found it) and closes the
// gap after its number, in one transaction.
DeleteOutcome deleteAndRenumber(Database &db, const NumberedTable &target, int number,
                                const std::function<bool()> &remove)
{
    const QString scope = scopeCondition(target);
    const QVariantMap bound = params(target, number);
    Transaction transaction(db);
    // A closed row is neither deleted nor renumbered. This return and the Missing return come
    // before commit.
    if (SorLezarva(db, target, number))
        return DeleteOutcome::Closed;
    if (!remove())
        return DeleteOutcome::Missing;
    // The number is a unique key, checked row by row as SQLite updates: the
    // later rows pass through negative numbers so that no two meet on the way.
    db.exec(QStringLiteral("UPDATE %1 SET %2=-(%2-1) WHERE %2>:pszam%3")
                .arg(target.table, target.numberField, scope),
            bound);
    db.exec(QStringLiteral("UPDATE %1 SET %2=-%2 WHERE %2<0 AND -%2>=:pszam%3")
                .arg(target.table, target.numberField, scope),
            bound);
    transaction.commit();
    return DeleteOutcome::Deleted;
}

} // namespace

DeleteOutcome TorolEsSorszamoz(Database &db, const NumberedTable &target, int number)
{
    return deleteAndRenumber(db, target, number, [&] {
        QSqlQuery removed =
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=:pszam%3")
                        .arg(target.table, target.numberField, scopeCondition(target)),
                    params(target, number));
        // No affected row means the number was not there, which is reported as Missing.
        return removed.numRowsAffected() > 0;
    });
}

DeleteOutcome TorolEsSorszamoz(Database &db, const NumberedTable &target, const RowRef &row)
{
    // The number comes from the row's key, and deleteRow reports whether the row still stood as it
    // was read.
    const int number = row.key.value(target.numberField).toInt();
    return deleteAndRenumber(db, target, number,
                             [&] { return deleteRow(db, schema::table(target.table), row); });
}

} // namespace kalmira
