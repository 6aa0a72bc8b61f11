/*
 * Marks a running program's presence at its books and tells whether others are present. In a data
 * folder the mark is a lock file held with flock; on a server, place and remove go through the
 * storage engine's markPresence and unmarkPresence. remove clears whichever kind was placed, and
 * each place calls it first, so at most one mark is held. folderInUse probes other programs' files
 * by trying to take their locks.
 */
#include "foundation/presence_mark.h"

#include "foundation/storage_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kalmira {
namespace {

// Matches the names place(folder) builds; isMarkFile checks the same shape with a regex.
const QString kPattern = QStringLiteral("kalmira-*.lock");

int openLocked(const QString &path, int flags)
{
    // O_CLOEXEC keeps child processes from inheriting the descriptor, which would keep the flock
    // alive after this program exits.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    // LOCK_NB fails at once instead of waiting; -1 then covers both "cannot open" and "someone
    // holds it".
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

PresenceMark::~PresenceMark()
{
    remove();
}

bool PresenceMark::place(Database &db)
{
    if (!db.where().isServer())
        return place(db.folder());
    remove();
    if (!db.storageEngine().markPresence())
        return false;
    // Remembered only once markPresence succeeded, so remove unmarks only a mark that was really
    // placed.
    m_server = &db;
    return true;
}

bool PresenceMark::booksInUse(Database &db)
{
    return db.where().isServer() ? db.storageEngine().othersPresent() : folderInUse(db.folder());
}

bool PresenceMark::place(const QString &folder)
{
    remove();
    // Drops every character outside [A-Za-z0-9_.], e.g. "my-pc" becomes "mypc", so the name cannot
    // reach outside the folder.
    const QString host =
        QSysInfo::machineHostName().remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]")));
    const QString path = QDir(folder).filePath(
        QStringLiteral("kalmira-%1-%2.lock").arg(host).arg(QCoreApplication::applicationPid()));
    // O_TRUNC empties a file left behind by an earlier process with the same pid.
    m_fd = openLocked(path, O_RDWR | O_CREAT | O_TRUNC);
    if (m_fd < 0)
        return false;
    m_path = path;
    return true;
}

void PresenceMark::remove()
{
    if (m_server) {
        // m_server is cleared before the call, so a throwing unmarkPresence or a second remove
        // never unmarks twice.
        Database *server = std::exchange(m_server, nullptr);
        try {
            if (server->isOpen())
                server->storageEngine().unmarkPresence();
        } catch (const Error &) {
            // The session's end takes the mark away in any case.
        }
    }
    if (m_fd < 0)
        return;
    // The file is deleted while still locked; closing then releases the lock.
    QFile::remove(m_path);
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool PresenceMark::folderInUse(const QString &folder)
{
    const QDir dir(folder);
    bool inUse = false;
    for (const QString &name : dir.entryList({kPattern}, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        const int fd = openLocked(path, O_RDWR);
        if (fd < 0) {
            // flock locks belong to each open file description, so the caller's own mark in this
            // folder also fails here and counts as in use.
            inUse = true; // someone holds the lock
            continue;
        }
        QFile::remove(path); // its program is gone
        ::close(fd);
    }
    return inUse;
}

bool PresenceMark::isMarkFile(const QString &relativePath)
{
    // Anchored, and [^/]* keeps to marks directly in the folder: "kalmira-pc-12.lock" matches,
    // "sub/kalmira-pc-12.lock" does not.
    static const QRegularExpression mark(QStringLiteral("^kalmira-[^/]*\\.lock$"));
    return mark.match(relativePath).hasMatch();
}

} // namespace kalmira
