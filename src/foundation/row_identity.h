#pragma once

#include <QString>

namespace kalmira {

class Database;

// The column a server's tables carry beside their fields for the row's
// identity ("rowid"), which "SELECT *" returns there; empty on SQLite, whose
// rowid "*" leaves out. What reads "SELECT *" of the books' tables passes it
// over: it is no field of the books.
QString identityColumn(const Database &db);

} // namespace kalmira
