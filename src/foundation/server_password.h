#pragma once

#include "foundation/database.h"

namespace kalmira {

// Opens the books where they are. A server that asks for a password libpq
// found nowhere (~/.pgpass, PGPASSWORD), or refuses the one it found, gets
// it from the user: a masked input through the prompt seam naming the server
// and the user, asked again after a wrong one, at most `AskedTries` times.
// The password is kept only in this process's memory (the open connection,
// and for a later opening of the same server and user in this run), never
// written anywhere. Cancelled, or still refused after the last try, the
// server's refusal is thrown (Error::Kind::Password) and the books stay
// closed, as with a server that cannot be reached.
void openAskingPassword(Database &db, const BooksLocation &where, Database::Missing missing);

inline constexpr int AskedTries = 3;

// Forgets the passwords given in this run (the tests start afresh).
void forgetServerPasswords();

} // namespace kalmira
