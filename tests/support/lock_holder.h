#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kalmira::test {

// Another program writing the books: a connection of its own, on a thread of
// its own, that takes the database file's write lock when constructed and
// holds it until release() or until holdMs have passed. It changes nothing.
class LockHolder
{
public:
    LockHolder(const QString &databaseFile, int holdMs);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // False when the lock could not be taken.
    bool held() const { return m_held; }
    void release();

private:
    void run(const QString &file, int holdMs);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false;
    bool m_held = false;
    bool m_release = false;
    std::thread m_thread;
};

// Sets the busy time-out of connections opened while it lives.
class BusyTimeout
{
public:
    explicit BusyTimeout(int ms);
    ~BusyTimeout();
    BusyTimeout(const BusyTimeout &) = delete;
    BusyTimeout &operator=(const BusyTimeout &) = delete;

private:
    int m_previous;
};

} // namespace kalmira::test
