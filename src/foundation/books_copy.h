#pragma once

// What copying a firm's books row by row into new books (moving them between
// a data folder and a server) needs from the storage beyond plain SQL.

namespace kalmira {

class Database;
struct BooksLocation;

namespace schema {
struct Table;
}

// Opens the books at `where` for a copy: books whose tables hold no row, or
// a place without books, where the tables and indexes are laid down. False,
// with the connection closed, when the books there hold rows. A server that
// wants a password gets it from the user, as at start.
bool openEmptyBooks(Database &db, const BooksLocation &where);

// After rows were written with their Autoincrement values given, the next
// value the storage hands out follows the highest (SQLite does so by itself).
void identityFollowsRows(Database &db, const schema::Table &table);

} // namespace kalmira
