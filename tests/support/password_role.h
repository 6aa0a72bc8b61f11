#pragma once

#include "foundation/books_location.h"

#include <QString>

namespace kalmira::test {

class TestEnv;

// The role scripts/pg-test-server makes give its password; every other role
// of the test server is trusted.
inline const QString kPasswordRole = QStringLiteral("kalmira_jelszo");
inline const QString kRolePassword = QStringLiteral("Titok-42 ékezettel");

// The test's own empty server database, handed to the password role: the
// place to open it as that role (the password not filled in).
BooksLocation booksOfPasswordRole(TestEnv &env);

} // namespace kalmira::test
