#pragma once

class QWidget;

namespace kalmira {

class Database;

// The login dialog: true when the user may go on, with the user's rights set
// in Beall. Until users and login exist every run is admitted with both
// rights, as a start without login.
bool ShowLogin(QWidget *parent, Database &db);

// The splash window shown on first display; shows nothing yet.
void ShowSplash(QWidget *parent);

} // namespace kalmira
