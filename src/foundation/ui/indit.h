#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace kalmira {

// Hands a target to the desktop without waiting: a document opens in the
// program registered for it, an address ("https:", "mailto:") in the browser
// or the mail program, a program starts in the program folder. A target that
// cannot be opened (a missing file, nothing registered) is ignored silently.
void Indit(const QString &target);

// Where Indit hands a target over: the desktop in the program; tests record
// instead of starting anything. `workingFolder` is the program folder.
using DesktopHandOff = std::function<void(const QUrl &target, const QString &workingFolder)>;
// Installs a hand-off and returns the previous one.
DesktopHandOff setDesktopHandOff(DesktopHandOff handOff);

} // namespace kalmira
