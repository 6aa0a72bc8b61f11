#pragma once

#include "foundation/error.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

struct sqlite3;

namespace kalmira {

// What the storage's own check found in a database file.
struct StorageCheck
{
    enum class State
    {
        Sound,
        IndexesDamaged, // every table reads whole; only indexes (or unused pages) are wrong
        Damaged,        // table data or the schema is damaged
    };
    State state = State::Sound;
    QStringList damagedIndexes; // stored names, as far as the storage names them
    QStringList findings;       // the storage's own lines, for the expert
};

// The one connection of a program to the data folder's database file.
// Every SQL statement of the program goes through here; failures are thrown
// as Error, by kind, with a Hungarian explanation and the storage's own text.
// Only this layer knows which storage engine holds the books.
class Database
{
public:
    static constexpr const char *FileName = "kalmira.db";
    enum class Missing
    {
        Create,
        Fail
    };

    explicit Database(const QString &connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens <folder>/kalmira.db. With Missing::Create a folder without a
    // database gets a new one with the full schema and first-start content;
    // a creation that fails leaves no database file behind.
    void open(const QString &folder, Missing missing = Missing::Fail);
    void close();
    bool isOpen() const;
    QString folder() const { return m_folder; }
    QString filePath() const;
    // Files of the data folder this layer makes while it works (a new
    // installation's books, a repair), not part of the books.
    static bool isWorkFile(const QString &relativePath);

    QSqlQuery exec(const QString &sql, const QVariantMap &params = {});
    // First column of the first row; an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    // A prepared statement for repeated execution with execPrepared().
    QSqlQuery prepare(const QString &sql);
    void execPrepared(QSqlQuery &query);
    // True when the statement (the first of sql) may change the books, as
    // the engine compiles it: an INSERT ... RETURNING returns rows and writes.
    // A statement the engine cannot compile is not judged here: false.
    bool mayWrite(const QString &sql) const;

    // The books' tables, without the storage's own (sqlite_sequence).
    QStringList tableNames() const;
    QStringList fieldNames(const QString &table) const;
    // The schema's tables this database lacks, and the fields its tables lack,
    // as "table" and "table.field".
    QStringList missingFromSchema() const;

    QSqlDatabase connection() const;

    // How long a statement waits for another program's lock before it fails
    // with Error::Kind::Busy. New connections take the default (5 s).
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }
    static void setDefaultBusyTimeout(int ms);
    static int defaultBusyTimeout();
    // Told true when a statement starts waiting for another program's lock
    // and false when that wait is over, one program-wide observer (the
    // windows show a wait cursor). Returns the previous observer.
    using BusyObserver = std::function<void(bool waiting)>;
    static BusyObserver setBusyObserver(BusyObserver observer);

    // The transaction of Transaction: the outermost takes the write lock at
    // once, nested ones are savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // Rolls back a transaction that typed statements began ("BEGIN" without
    // "COMMIT") and left open, holding the write lock against every other
    // program; Transaction's own are left alone. True when there was one.
    bool rollbackLeftOpen();

    // A consistent copy of the open database, taken while it stays usable,
    // written to a new file at path.
    void backupTo(const QString &path);

    // Checks the file's structure and whether every index agrees with its
    // table; says whether only indexes are damaged. Throws Error for a file
    // that cannot be read at all for another reason.
    StorageCheck checkStorage();
    // Writes the books anew from the rows of every table, read without any
    // index, into a new file that takes the place of the damaged one; the old
    // file stays in the folder under the returned name. Every index is built
    // from the rows. Call it without an open transaction.
    QString rebuildFromTables();

    // The table's indexes other than those of its key, by stored names.
    QStringList secondaryIndexNames(const QString &table);
    void dropIndex(const QString &name);
    // Builds the indexes the table's key implies again from the rows.
    void rebuildKeyIndexes(const QString &table);
    // Gives the file's free space back and orders its pages; outside a transaction.
    void compact();

    // While one lives, tick is called every few tens of milliseconds of a
    // long statement, so a window can repaint.
    class ProgressScope
    {
    public:
        ProgressScope(Database &db, std::function<void()> tick);
        ~ProgressScope();
        ProgressScope(const ProgressScope &) = delete;
        ProgressScope &operator=(const ProgressScope &) = delete;

    private:
        static int call(void *self);
        Database &m_db;
        sqlite3 *m_handle;
        std::function<void()> m_tick;
        QElapsedTimer m_since;
    };

private:
    friend class BusyWait;
    void openFile(const QString &path);
    void configure();
    void createInTemporaryFile();
    sqlite3 *handle() const;
    bool engineInTransaction() const;
    [[noreturn]] void failEndedTransaction();
    void execRaw(const QString &sql);
    [[noreturn]] void fail(const QSqlError &error) const;
    [[noreturn]] void fail(const QString &text) const;
    int onBusy(int count);
    void endWait();
    static int busyCallback(void *self, int count);

    QString m_name;
    QString m_folder;
    int m_busyTimeoutMs;
    int m_depth = 0;
    bool m_waiting = false;
    QElapsedTimer m_busySince;
};

// Commits only when told to; rolls back when left without commit, as when an
// exception passes. The outermost transaction of a connection begins by
// taking the write lock (waiting up to the busy time-out for another
// program), so a command never fails half-way for want of it; one opened
// inside another is a savepoint that undoes only its own changes.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace kalmira
