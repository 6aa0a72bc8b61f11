#include "foundation/books_copy.h"

#include "foundation/database.h"
#include "foundation/server_password.h"
#include "foundation/storage_engine.h"

namespace kalmira {
namespace {

bool holdsRows(Database &db)
{
    for (const schema::Table &table : schema::tables())
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table.name)).isValid())
            return true;
    return false;
}

} // namespace

bool openEmptyBooks(Database &db, const BooksLocation &where)
{
    try {
        openAskingPassword(db, where, Database::Missing::Fail);
    } catch (const Error &error) {
        if (error.kind() != Error::Kind::CannotOpen)
            throw;
        // No books there yet; a place that cannot be reached at all fails
        // again here, with its own message.
        openAskingPassword(db, where, Database::Missing::Create);
        // A new installation's first rows (settings, starter types, the
        // administrator) make way for the rows to be copied.
        Transaction transaction(db);
        for (const schema::Table &table : schema::tables())
            db.exec(QStringLiteral("DELETE FROM %1").arg(table.name));
        transaction.commit();
        return true;
    }
    if (!holdsRows(db))
        return true;
    db.close();
    return false;
}

void identityFollowsRows(Database &db, const schema::Table &table)
{
    db.storageEngine().identityFollowsRows(table);
}

} // namespace kalmira
