#pragma once

#include "foundation/record.h"
#include "ledgers/entry_rules.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kalmira {

class Database;

// The fields an income and an expense row share. Each ledger table is keyed
// by a number column named after the table (bevetel.bevetel, kiadas.kiadas).
struct LedgerSor
{
    RowRef ref; // the stored row it was read as; not stored for a new row
    QDate datum;
    QString idoszak;
    QString negyedev;
    QString bizonylat;
    QString leiras;
    Osszeg osszeg;
    QString lezarva;
    QString megjegyzes;
};

// Period and quarter codes from the row's date.
void DeriveCodes(LedgerSor &sor);

// The shared fields by field name, and read back from a record.
QVariantMap ledgerValues(const LedgerSor &sor);
void readLedgerValues(LedgerSor &sor, const Record &record);

// The row of that number, or the row as it was read if it still stands
// under its number; nothing when there is no such row.
std::optional<Record> LoadLedgerRow(Database &db, const QString &table, int number);
std::optional<Record> LoadLedgerRow(Database &db, const QString &table, const RowRef &row);

// Inserts the row (uj) or updates the row it was read as (row), and returns
// what identifies the stored row; its key holds the number the row was
// stored under, the next free one when another program took the row's number
// meanwhile. lezarva is written only on insert:
// afterwards only quarter closing sets it. An update of a row that another
// program has deleted or renumbered meanwhile (or that was never read) writes
// nothing and throws the changedMeanwhile text, as do storage failures.
RowRef StoreLedgerRow(Database &db, const QString &table, const QVariantMap &values, bool uj,
                      const RowRef &row);

// What the user is told when the row of that number was deleted or
// renumbered by another program since it was read.
QString changedMeanwhile(int number);

} // namespace kalmira
