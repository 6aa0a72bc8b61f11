#pragma once

#include "foundation/kotelezettseg_oldal.h"
#include "foundation/record.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace kalmira {

class Database;

// Running numbers of the ledgers. A new income or expense row gets the highest
// number of its table + 1, a new obligation row the highest number of its type
// + 1; an empty table or type starts at 1.
int KovetkezoBevetel(Database &db);
int KovetkezoKiadas(Database &db);
int KovetkezoSorszam(Database &db, const KotelezettsegOldal &oldal, int type);

// A ledger table whose rows carry consecutive running numbers, optionally
// counted per type (scopeField = scopeValue), optionally with a closed flag
// that protects a row from deletion.
struct NumberedTable
{
    QString table;
    QString numberField;
    QString scopeField; // empty: the whole table is one sequence
    QVariant scopeValue;
    QString closedField; // empty: rows are never closed

    static NumberedTable bevetel();
    static NumberedTable kiadas();
    // The rows of one type of a tax or contribution side.
    static NumberedTable obligation(const KotelezettsegOldal &oldal, int tipus);
};

// The highest number of the sequence + 1; 1 for an empty one.
int KovetkezoSzam(Database &db, const NumberedTable &target);

// Inserts a new row (fields in the program's form) under its number, and
// returns the storage's identity of it. When another program has taken that
// number since the row was opened, the row goes in under the next free number,
// which values then holds: asking the user again would fail the same way on
// every try. Any other failure is thrown as it came.
QVariant InsertNumbered(Database &db, const NumberedTable &target, QVariantMap &values);

// True when the row of that number exists and its closed flag is "I".
bool SorLezarva(Database &db, const NumberedTable &target, int number);

enum class DeleteOutcome
{
    Deleted,
    Closed,
    Missing
};

// Deletes the row of that number and moves every later row of the sequence
// down by one, in number order, whatever a window shows; all in one
// transaction. A closed row is left alone (Closed); a number that no longer
// exists changes nothing (Missing).
DeleteOutcome TorolEsSorszamoz(Database &db, const NumberedTable &target, int number);
// The same for the row as a window showed it: Missing when another program
// has deleted or renumbered it meanwhile, so that the row the user chose is
// the one deleted, or none.
DeleteOutcome TorolEsSorszamoz(Database &db, const NumberedTable &target, const RowRef &row);

} // namespace kalmira
