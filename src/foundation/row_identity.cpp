/*
 * Asks the database's storage engine for the name of its identity column.
 */
#include "foundation/row_identity.h"

#include "foundation/database.h"
#include "foundation/storage_engine.h"

namespace kalmira {

QString identityColumn(const Database &db)
{
    return db.storageEngine().identityColumn();
}

} // namespace kalmira
