#pragma once

class QApplication;

namespace kalmira {

// Process-wide settings both programs share: Hungarian locale and Qt's own
// Hungarian texts, the title, the hint colour, the program's icon, the wait
// cursor.
void setUpApplication(QApplication &app, const char *title);

// While a statement waits for another program's lock on the books, the
// pointer is the wait cursor; it comes back when the wait is over.
void installWaitCursor();

} // namespace kalmira
