/*
 * Moves the fields shared by income and expense rows between a LedgerSor and the database, with
 * each table keyed by a number column named after the table. ledgerValues and readLedgerValues map
 * the fields both ways. LoadLedgerRow finds a row by number or by the RowRef it was read as.
 * StoreLedgerRow either inserts through InsertNumbered, which may renumber the row, or updates the
 * exact row that was read.
 */
#include "ledgers/ledger_row.h"

#include "foundation/codes.h"
#include "foundation/database.h"
#include "foundation/error.h"
#include "ledgers/numbering.h"

namespace kalmira {

void DeriveCodes(LedgerSor &sor)
{
    sor.idoszak = idoszakOf(sor.datum);
    // The quarter is derived from the period code, not from the date, so idoszak must be set
    // first.
    sor.negyedev = negyedevOfIdoszak(sor.idoszak);
}

QVariantMap ledgerValues(const LedgerSor &sor)
{
    return {
        {QStringLiteral("idoszak"), sor.idoszak},
        {QStringLiteral("negyedev"), sor.negyedev},
        {QStringLiteral("datum"), sor.datum},
        {QStringLiteral("bizonylat"), sor.bizonylat},
        {QStringLiteral("leiras"), sor.leiras},
        {QStringLiteral("osszeg"), amountToStored(sor.osszeg)},
        {QStringLiteral("lezarva"), sor.lezarva},
        {QStringLiteral("megjegyzes"), sor.megjegyzes},
    };
}

void readLedgerValues(LedgerSor &sor, const Record &record)
{
    sor.ref = record.ref();
    sor.idoszak = record.text(QStringLiteral("idoszak"));
    sor.negyedev = record.text(QStringLiteral("negyedev"));
    sor.datum = record.date(QStringLiteral("datum"));
    sor.bizonylat = record.text(QStringLiteral("bizonylat"));
    sor.leiras = record.text(QStringLiteral("leiras"));
    sor.osszeg = record.amount(QStringLiteral("osszeg"));
    sor.lezarva = record.text(QStringLiteral("lezarva"));
    sor.megjegyzes = record.text(QStringLiteral("megjegyzes"));
}

std::optional<Record> LoadLedgerRow(Database &db, const QString &table, int number)
{
    // The key map holds the number under the table's name, for example {"bevetel": 12}.
    return loadRecord(db, schema::table(table), QVariantMap{{table, number}});
}

std::optional<Record> LoadLedgerRow(Database &db, const QString &table, const RowRef &row)
{
    return loadRecord(db, schema::table(table), row);
}

RowRef StoreLedgerRow(Database &db, const QString &table, const QVariantMap &values, bool uj,
                      const RowRef &row)
{
    const schema::Table &stored = schema::table(table);
    if (uj) {
        // Both ledgers number the whole table in a field named after it.
        QVariantMap inserted = values;
        const QVariant id =
            InsertNumbered(db, {table, table, {}, {}, QStringLiteral("lezarva")}, inserted);
        // The returned key carries the number actually stored, read back from inserted.
        return {id, {{table, inserted.value(table)}}, {}};
    }
    QVariantMap changed = values;
    // lezarva is dropped on update, so a row edited after its quarter was closed keeps its closed
    // flag.
    changed.remove(QStringLiteral("lezarva"));
    changed.remove(table); // the number is the row's, not the dialog's

    // The number in the message comes from the row's key, or from values when the key lacks it.
    if (!updateRow(db, stored, row, changed))
        throw Error(changedMeanwhile(row.key.value(table, values.value(table)).toInt()));
    RowRef written = row;
    written.read.clear(); // what was read is no longer what is stored
    return written;
}

QString changedMeanwhile(int number)
{
    // For example, number 7 reads "A(z) 7. sort …".
    return QStringLiteral("A(z) %1. sort időközben egy másik felhasználó módosította vagy törölte.")
        .arg(number);
}

} // namespace kalmira
