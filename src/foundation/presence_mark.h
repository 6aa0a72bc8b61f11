#pragma once

#include <QString>

namespace kalmira {

class Database;

// A running main program marks its presence at its books, so that the
// maintenance tool knows they are open somewhere. In a data folder the mark
// is a file of its own, "kalmira-<host>-<pid>.lock", held under an
// operating-system lock for as long as the program runs; the lock dies with
// the process, so a mark left behind by a crash is recognised as stale and
// removed. On a server the mark is a lock of the program's session, which
// ends with the session, whichever computer it runs on.
class PresenceMark
{
public:
    PresenceMark() = default;
    ~PresenceMark();
    PresenceMark(const PresenceMark &) = delete;
    PresenceMark &operator=(const PresenceMark &) = delete;

    // Places the mark at the open books. False when it cannot be placed: a
    // folder that cannot be written, or a server whose books the maintenance
    // tool holds to itself.
    bool place(Database &db);
    // Places the mark in a data folder.
    bool place(const QString &folder);
    void remove();

    // True when some running program marks the open books. On a server the
    // caller then holds them to itself, so no main program starts while it
    // works, until it closes them.
    static bool booksInUse(Database &db);
    // True when some running program holds a mark in folder. Stale marks are
    // deleted on the way.
    static bool folderInUse(const QString &folder);
    static bool isMarkFile(const QString &relativePath);

private:
    QString m_path;
    int m_fd = -1;
    Database *m_server = nullptr;
};

} // namespace kalmira
