/*
 * Plans and performs the per-table index rebuild of the maintenance command. rebuildPlan orders
 * the schema's tables by name. rebuildTableIndexes either rebuilds an existing table's indexes or
 * creates a missing table, then lays down the schema's indexes in both cases.
 */
#include "maintenance/index_rebuild.h"

#include "foundation/database.h"

#include <algorithm>

namespace kalmira {

QList<const schema::Table *> rebuildPlan()
{
    // Holds pointers to the schema's own tables, not copies.
    QList<const schema::Table *> plan;
    for (const schema::Table &table : schema::tables())
        plan << &table;
    std::sort(plan.begin(), plan.end(),
              [](const schema::Table *a, const schema::Table *b) { return a->name < b->name; });
    return plan;
}

TableRebuild rebuildTableIndexes(Database &db, const schema::Table &table)
{
    TableRebuild outcome = TableRebuild::Rebuilt;
    db.prepareLayout();
    // The table is looked up without regard to case. An existing table's secondary indexes are
    // dropped before its key index is rebuilt.
    if (db.tableNames().contains(table.name, Qt::CaseInsensitive)) {
        for (const QString &name : db.secondaryIndexNames(table.name))
            db.dropIndex(name);
        db.rebuildKeyIndexes(table.name);
    } else {
        db.exec(db.createTableSql(table));
        outcome = TableRebuild::Created;
    }
    // Runs in both branches, so a newly created table also gets every schema index.
    for (const schema::Index &index : table.indexes)
        db.exec(db.createIndexSql(table, index));
    return outcome;
}

} // namespace kalmira
