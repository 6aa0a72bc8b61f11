#pragma once

#include <QDate>
#include <QStringList>

namespace kalmira {

class Database;

// The storage steps of the main program's start, in order: open the data
// folder's database (a new installation gets a new one; a server that wants
// a password libpq has not got asks the user for it), make sure it holds
// every table and field of the books, mark old income rows as received, and
// load the firm settings. Throws Error (another program holding the books
// past the busy time-out among them); the caller shows it and goes on with
// the books closed: no rights, no ledger, nothing written.
void openBooks(Database &db);

// The message of books that lack tables or fields ("kiadas",
// "bevetel.fizetve"): the maintenance tool is the way out.
QString incompleteBooksText(const QString &file, const QStringList &missing);

// The statement every start runs on the income ledger.
inline constexpr const char *FizetveFixup = "UPDATE bevetel SET fizetve='I' WHERE fizetve IS NULL;";

// The archive question at close is due once the last archive is 5 or more
// whole days old.
bool archiveReminderDue(QDate today, QDate lastArchive);

} // namespace kalmira
