/*
 * Copies every schema table from one open books connection into an empty target inside one
 * transaction, then counts both sides and compares them. tallyBooks issues one aggregate SELECT
 * per table: COUNT(*) plus a zero-defaulted SUM of each Number field. moveBooks tallies the source
 * first and sizes the progress bar from its row total. It then copies table by table in key order,
 * with dates normalised by carried, and tallies the target after the commit. The two tally lists
 * are compared by position, which relies on both following schema::tables() in the same order.
 */
#include "maintenance/books_move.h"

#include "foundation/books_copy.h"
#include "foundation/database.h"
#include "foundation/schema.h"
#include "maintenance/maintenance_progress.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace kalmira {
namespace {

// Rows copied between two looks at the progress bar.
constexpr qint64 kStep = 100;

// Number fields in schema order; this is the order TableTally::sums follows on both sides.
QStringList numberFields(const schema::Table &table)
{
    QStringList fields;
    for (const schema::Field &field : table.fields)
        if (field.kind == schema::Kind::Number)
            fields << field.name;
    return fields;
}

// All field names in schema order, so position i means the same field in the SELECT, the INSERT
// bindings and table.fields.
QStringList fieldNames(const schema::Table &table)
{
    QStringList fields;
    for (const schema::Field &field : table.fields)
        fields << field.name;
    return fields;
}

// A value as the target takes it: a date in the stored form, whatever form
// the source handed it over in; everything else as read.
QVariant carried(const schema::Field &field, const QVariant &value)
{
    // A null date passes through as null. A value that does not parse as a date is passed on as
    // read rather than dropped.
    if (field.kind == schema::Kind::Date && !value.isNull()) {
        const QDate day = schema::dateOfStored(value);
        return day.isValid() ? schema::storedDate(day) : value;
    }
    return value;
}

} // namespace

bool TableTally::operator==(const TableTally &other) const
{
    // Tallies of different tables, row counts or sum counts never match. Sums within 1e-5 do
    // match: 1234.5600001 and 1234.56 match, while 1234.56 and 1234.57 do not.
    if (table != other.table || rows != other.rows || sums.size() != other.sums.size())
        return false;
    // The engines add up in their own order; a difference a thousand times
    // below a fillér is rounding, not a lost amount.
    for (int i = 0; i < sums.size(); ++i)
        if (std::fabs(sums.at(i) - other.sums.at(i)) > 1e-5)
            return false;
    return true;
}

QList<TableTally> tallyBooks(Database &db)
{
    QList<TableTally> tallies;
    // One aggregate query per table; for a table with Number field a it selects COUNT(*),
    // COALESCE(SUM(a), 0), so an empty table reports 0 rather than null.
    for (const schema::Table &table : schema::tables()) {
        TableTally tally;
        tally.table = table.name;
        QStringList columns{QStringLiteral("COUNT(*)")};
        for (const QString &field : numberFields(table))
            columns << QStringLiteral("COALESCE(SUM(%1), 0)").arg(field);
        QSqlQuery query = db.exec(QStringLiteral("SELECT %1 FROM %2")
                                      .arg(columns.join(QStringLiteral(", ")), table.name));
        // With no result row the tally keeps 0 rows and no sums.
        if (query.next()) {
            tally.rows = query.value(0).toLongLong();
            for (int i = 1; i < columns.size(); ++i)
                tally.sums << query.value(i).toDouble();
        }
        tallies << tally;
    }
    return tallies;
}

MoveOutcome moveBooks(Database &from, const BooksLocation &to, Database &target,
                      MaintenanceProgress &progress)
{
    // Checked before the source is counted, so a refused target costs no work.
    if (!openEmptyBooks(target, to))
        return MoveOutcome::TargetHoldsBooks;
    const QList<TableTally> before = tallyBooks(from);
    qint64 total = 0;
    for (const TableTally &tally : before)
        total += tally.rows;
    // One progress step per kStep rows, rounded up and at least one: 250 rows give 3 steps, and 0
    // rows give 1.
    progress.setMaximum(int(std::max<qint64>(1, (total + kStep - 1) / kStep)));

    {
        // Every table is copied inside this one transaction, committed only after the last table.
        Transaction transaction(target);
        // For the length of the copy, the target calls back into progress.keepAlive.
        Database::ProgressScope watch(target, [&progress] { progress.keepAlive(); });
        qint64 copied = 0;
        for (const schema::Table &table : schema::tables()) {
            progress.setStatus(QStringLiteral("Áthelyezés: ") + table.name);
            const QStringList fields = fieldNames(table);
            // One prepared INSERT per table with named placeholders: fields a and b give INSERT
            // INTO t (a, b) VALUES (:a, :b). Values are bound below by position in the same field
            // order.
            QSqlQuery insert =
                target.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                                   .arg(table.name, fields.join(QStringLiteral(", ")),
                                        fields.join(QStringLiteral(", :"))));
            // Source rows are read in the order of the table's key fields.
            QSqlQuery rows = from.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                           .arg(fields.join(QStringLiteral(", ")), table.name,
                                                table.key.join(QStringLiteral(", "))));
            while (rows.next()) {
                for (int i = 0; i < fields.size(); ++i)
                    insert.bindValue(i, carried(table.fields.at(i), rows.value(i)));
                target.execPrepared(insert);
                // copied counts across all tables, so the steps follow the whole move rather than
                // one table.
                if (++copied % kStep == 0)
                    progress.stepIt();
                if (copied % 100 == 0)
                    progress.keepAlive();
            }
            // Runs once per table, after all of that table's rows are inserted.
            identityFollowsRows(target, table);
        }
        transaction.commit();
    }

    // Counted after the commit and before the connection is closed, by the same tallyBooks used
    // for the source.
    const QList<TableTally> after = tallyBooks(target);
    target.close();
    // Compared by position. The message gives the first differing table's row counts, which are
    // equal when only a sum differs.
    for (int i = 0; i < before.size(); ++i)
        if (!(before.at(i) == after.at(i)))
            throw Error(QStringLiteral("Az áthelyezett könyvek nem egyeznek az eredetivel (%1 "
                                       "tábla: %2 sor helyett %3). Az új helyen lévő adatokat ne "
                                       "használja.")
                            .arg(before.at(i).table)
                            .arg(before.at(i).rows)
                            .arg(after.at(i).rows));
    // Reached only when every table matched.
    progress.reset();
    return MoveOutcome::Moved;
}

} // namespace kalmira
