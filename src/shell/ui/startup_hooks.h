#pragma once

class QWidget;

namespace kalmira {

class Database;

// The login at start-up: true when a user was admitted, with that user's
// rights set in Beall; false when the login was cancelled and the program is
// to end. A user table that cannot be read is thrown as Error.
bool ShowLogin(QWidget *parent, Database &db);

// The splash window shown on first display; it closes itself.
void ShowSplash(QWidget *parent);

} // namespace kalmira
