#pragma once

#include "foundation/books_location.h"

#include <QList>
#include <QString>

namespace kalmira {

class Database;
class MaintenanceProgress;

// What one table holds, counted the same way on both sides of a move.
struct TableTally
{
    QString table;
    qint64 rows = 0;
    QList<double> sums; // of the table's Number fields, in the schema's order

    bool operator==(const TableTally &other) const;
};

// The books' tables counted, for comparing two places.
QList<TableTally> tallyBooks(Database &db);

enum class MoveOutcome
{
    Moved,
    TargetHoldsBooks, // the target already holds books: nothing was written
};

// Moves a firm's books from the open books `from` (a data folder, or a
// server database) to `to`, which must hold no books: a folder without
// kalmira.db, or an empty server database. The tables and indexes are laid
// down there and every row is copied in one transaction, so a failure
// leaves the target without rows; afterwards the row counts and the sums of
// every amount column are compared, and a difference is thrown as Error.
// `target` is the connection to use for `to`; it is closed at the end.
MoveOutcome moveBooks(Database &from, const BooksLocation &to, Database &target,
                      MaintenanceProgress &progress);

} // namespace kalmira
