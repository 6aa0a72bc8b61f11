/*
 * Holds a write lock on an SQLite file from a second thread with its own connection, and scopes
 * the Database default busy timeout. The constructor returns only once the thread has tried BEGIN
 * IMMEDIATE. The lock then lasts until release(), the destructor or holdMs, whichever comes first,
 * and is rolled back.
 */
#include "support/lock_holder.h"

#include "foundation/database.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>

namespace kalmira::test {

LockHolder::LockHolder(const QString &databaseFile, int holdMs)
{
    m_thread = std::thread([this, databaseFile, holdMs] { run(databaseFile, holdMs); });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready; });
}

LockHolder::~LockHolder()
{
    release();
    m_thread.join();
}

void LockHolder::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_release = true;
    }
    m_changed.notify_all();
}

void LockHolder::run(const QString &file, int holdMs)
{
    sqlite3 *handle = nullptr;
    const bool opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &handle,
                                        SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const bool held =
        opened && sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        std::unique_lock lock(m_mutex);
        m_held = held;
        m_ready = true;
        m_changed.notify_all();
        // wait_for returns after holdMs even without a release, so the lock never outlasts that
        // time.
        m_changed.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return m_release; });
    }
    if (held)
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    // Closed even when opening failed, since sqlite3_open_v2 may still hand back a handle; closing
    // a null handle does nothing.
    sqlite3_close_v2(handle);
}

BusyTimeout::BusyTimeout(int ms) : m_previous(Database::defaultBusyTimeout())
{
    Database::setDefaultBusyTimeout(ms);
}

BusyTimeout::~BusyTimeout()
{
    Database::setDefaultBusyTimeout(m_previous);
}

} // namespace kalmira::test
