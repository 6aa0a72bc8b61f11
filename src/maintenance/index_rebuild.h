#pragma once

#include "foundation/schema.h"

#include <QList>

namespace kalmira {

class Database;

// The tables the rebuild works through, one progress step each, in
// alphabetical order of their names.
QList<const schema::Table *> rebuildPlan();

enum class TableRebuild
{
    Rebuilt, // its indexes were built again from its rows
    Created, // it was missing and was laid down from the schema description
};

// Drops every secondary index of the table, rebuilds its key index from the
// rows and creates the schema's indexes afresh from the rows, with their
// names, fields and collations. A missing table is created with its indexes.
// Throws Error with the storage's text; run it in a transaction of its own
// (a savepoint), so that a failure leaves the table as it was.
TableRebuild rebuildTableIndexes(Database &db, const schema::Table &table);

} // namespace kalmira
