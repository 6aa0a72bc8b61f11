#pragma once

#include "ledgers/ledger_row.h"

#include <optional>

namespace kalmira {

class Database;

// One row of the expense ledger as the row dialog edits it.
struct KiadasSor : LedgerSor
{
    int kiadas = 0;
};

// A new row: the next number, today, a zero amount, open.
KiadasSor UjKiadas(Database &db);
std::optional<KiadasSor> LoadKiadas(Database &db, int kiadas);
// The row as the ledger showed it, if it still stands under its number.
std::optional<KiadasSor> LoadKiadas(Database &db, const RowRef &row);

// Takes the picked date, derives the period and quarter codes and stores the
// row: inserted when new (under the next free number, kept in sor, when
// another program took its number meanwhile), else into the row it was read as (throwing when
// another program deleted or renumbered that row meanwhile). Expenses know no closed
// quarter. Storage failures are thrown.
void PostKiadas(Database &db, KiadasSor &sor, bool uj, QDate pickedDatum);

} // namespace kalmira
