#pragma once

#include "foundation/books_location.h"
#include "foundation/error.h"
#include "foundation/schema.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kalmira {

class StorageEngine;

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

// The one connection of a program to its books: the data folder's database
// file, or a database on a server. Every SQL statement of the program goes
// through here; failures are thrown as Error, by kind, with a Hungarian
// explanation and the storage's own text. Only this layer knows which
// storage engine holds the books.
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

    // Opens the books where they are. With Missing::Create a folder without
    // a database, or a server database without the books' tables, gets the
    // full schema and first-start content; a creation that fails leaves
    // nothing behind that the next start would take for the books.
    void open(const BooksLocation &where, Missing missing = Missing::Fail);
    // Opens <folder>/kalmira.db.
    void open(const QString &folder, Missing missing = Missing::Fail);
    void close();
    bool isOpen() const;
    const BooksLocation &where() const { return m_where; }
    Engine engine() const { return m_where.engine; }
    // The data folder; empty for books on a server.
    QString folder() const { return m_where.isServer() ? QString() : m_where.folder; }
    // The database file in the data folder; empty for books on a server.
    QString filePath() const;
    // The books for a message: the database file, or the server database.
    QString describe() const;
    // Files of the data folder this layer makes while it works (a new
    // installation's books, a repair), not part of the books.
    static bool isWorkFile(const QString &relativePath);

    QSqlQuery exec(const QString &sql, const QVariantMap &params = {});
    // First column of the first row; an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    // The first column of every row, as text.
    QStringList texts(const QString &sql, const QVariantMap &params = {});
    // A prepared statement for repeated execution with execPrepared(). A
    // statement that writes, run outside a Transaction, takes the write lock
    // for itself as a transaction would.
    QSqlQuery prepare(const QString &sql);
    void execPrepared(QSqlQuery &query);
    // Runs "INSERT INTO t (...) VALUES (...)" of one row and returns the
    // identity the storage gave the row (RowRef::id).
    QVariant insert(const QString &sql, const QVariantMap &params = {});
    // True when the statement (the first of sql) may change the books. SQLite
    // judges it as it compiles it (an INSERT ... RETURNING returns rows and
    // writes; one it cannot compile is not judged here: false). A server is
    // judged by the words alone and errs towards "may write": only a SELECT,
    // VALUES, TABLE, SHOW or WITH that names no INTO, write, locking clause,
    // sequence step or second statement is taken for reading.
    bool mayWrite(const QString &sql) const;

    // The books' tables, without the storage's own (sqlite_sequence).
    QStringList tableNames() const;
    // Tables and views.
    QStringList relationNames() const;
    // The fields of a table, without the column the storage keeps the row
    // identity in on a server.
    QStringList fieldNames(const QString &table) const;
    // The schema's tables this database lacks, and the fields its tables lack,
    // as "table" and "table.field".
    QStringList missingFromSchema() const;

    QSqlDatabase connection() const;

    // Table and index creation in the engine's words, from the schema
    // description; index names follow schema::storedIndexName.
    QString createTableSql(const schema::Table &table) const;
    QString createIndexSql(const schema::Table &table, const schema::Index &index) const;
    // A statement of the version change (CHAR(n), INT, FLOAT, CREATE TABLE
    // with a PRIMARY KEY clause) in the engine's words.
    QString layoutSql(const QString &statement) const;
    // Lays down what the layout statements rely on beside the tables: the
    // Hungarian collation of a server database.
    void prepareLayout();
    // "a <op> b" that holds also when both are null: "IS" or "IS NOT DISTINCT FROM".
    QString nullSafeEqual() const;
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
    // once (waiting up to the busy time-out), nested ones are savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // Rolls back a transaction that typed statements began ("BEGIN" without
    // "COMMIT") and left open, holding the write lock against every other
    // program; Transaction's own are left alone. True when there was one.
    bool rollbackLeftOpen();

    // A consistent copy of the open books, taken while they stay usable,
    // written to a new file at path: a database file, or a server's dump.
    void backupTo(const QString &path);
    // The name the copy takes in an archive: "kalmira.db", "<database>.dump".
    QString backupName() const;

    // Checks the file's structure and whether every index agrees with its
    // table; says whether only indexes are damaged. Throws Error for a file
    // that cannot be read at all for another reason.
    StorageCheck checkStorage();
    // Writes the books anew from the rows of every table, read without any
    // index, into a new file that takes the place of the damaged one; the old
    // file stays in the folder under the returned name. Every index is built
    // from the rows. Call it without an open transaction. A server keeps its
    // own files: nothing is written there and the name is empty (rebuilding
    // every index mends what it found).
    QString rebuildFromTables();

    // The table's indexes other than those of its key, by stored names.
    QStringList secondaryIndexNames(const QString &table);
    void dropIndex(const QString &name);
    // Builds the indexes the table's key implies again from the rows.
    void rebuildKeyIndexes(const QString &table);
    // Gives the free space back and brings the planner's statistics up to
    // date; outside a transaction.
    void compact();

    // While one lives, tick is called every few tens of milliseconds of a
    // long statement, so a window can repaint (SQLite; a server works on its
    // own and the window waits).
    class ProgressScope
    {
    public:
        ProgressScope(Database &db, std::function<void()> tick);
        ~ProgressScope();
        ProgressScope(const ProgressScope &) = delete;
        ProgressScope &operator=(const ProgressScope &) = delete;
        // Called by the engine while a statement runs.
        void tick();

    private:
        Database &m_db;
        std::function<void()> m_tick;
        QElapsedTimer m_since;
    };

    // The engine behind the open books; for src/foundation only.
    StorageEngine &storageEngine() const;

private:
    friend class BusyWait;
    friend class StorageEngine;
    [[noreturn]] void failEndedTransaction();
    [[noreturn]] void fail(const QSqlError &error) const;
    [[noreturn]] void fail(const QString &text) const;
    void runPrepared(QSqlQuery &query);
    void runDirect(QSqlQuery &query, const QString &sql);
    // One step of waiting for another program's lock: false when the busy
    // time-out is over, else waits a little (telling the observer once).
    bool keepWaiting(int attempt);
    void endWait();

    QString m_name;
    BooksLocation m_where;
    std::unique_ptr<StorageEngine> m_engine;
    int m_busyTimeoutMs;
    int m_depth = 0;
    bool m_waiting = false;
    // An engine's wait that spans several statements (a server's lock tried
    // again and again): one clock and one wait cursor for all of them.
    bool m_waitSpansStatements = false;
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
