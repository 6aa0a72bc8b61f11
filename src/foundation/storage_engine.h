#pragma once

// What differs between the engines that can hold the books. Database keeps
// everything the engines share (statements, parameters, errors by kind,
// transaction depth, the wait for another program) and asks its engine for
// the rest. Nothing outside src/foundation includes this.

#include "foundation/books_location.h"
#include "foundation/database.h"
#include "foundation/schema.h"

#include <QSqlError>

#include <memory>

namespace kalmira {

class StorageEngine
{
public:
    explicit StorageEngine(Database &db) : m_db(db) {}
    virtual ~StorageEngine() = default;
    StorageEngine(const StorageEngine &) = delete;
    StorageEngine &operator=(const StorageEngine &) = delete;

    static std::unique_ptr<StorageEngine> create(Engine engine, Database &db);

    // Opens the Qt connection named connectionName on the books and sets the
    // session up; lays the books down when they are missing and asked to.
    virtual void open(const QString &connectionName, const BooksLocation &where,
                      Database::Missing missing) = 0;
    // Before the Qt connection closes.
    virtual void beforeClose() {}
    virtual QString describe() const = 0;
    virtual QString filePath() const { return {}; }

    virtual Error::Kind kindOf(const QSqlError &error) const = 0;
    // Whether the engine holds an open transaction on the connection that
    // can still be committed.
    virtual bool inTransaction() const = 0;
    // Whether a transaction, valid or failed, waits for its end.
    virtual bool inTransactionBlock() const { return inTransaction(); }
    // Starts the outermost transaction, holding the write lock.
    virtual void beginWriting() = 0;
    // Whether a statement that writes, outside a transaction, must take the
    // write lock itself (SQLite's own statements take it anyway).
    virtual bool lockSingleWrites() const { return false; }
    // Whether a forward-only query may stay open while another statement runs.
    virtual bool streamsResults() const { return true; }
    virtual void busyTimeoutChanged() {}

    // Whether the statement (the first of sql) may change the books; false
    // for one the engine cannot compile (see Database::mayWrite).
    virtual bool mayWrite(const QString &sql) const = 0;

    virtual QString createTableSql(const schema::Table &table) const = 0;
    virtual QString createIndexSql(const schema::Table &table,
                                   const schema::Index &index) const = 0;
    virtual QString layoutSql(const QString &statement) const { return statement; }
    virtual void prepareLayout() {}
    virtual QString nullSafeEqual() const = 0;
    // What follows an INSERT so that it yields the row's identity; empty
    // when the driver's last insert id gives it.
    virtual QString returningIdentity() const { return {}; }
    // The column every table carries beside its fields for the row's
    // identity, which "SELECT *" returns; empty where the identity is hidden.
    virtual QString identityColumn() const { return {}; }

    // After rows were written with their Autoincrement values given, the
    // next value the storage hands out follows the highest (SQLite does so
    // by itself).
    virtual void identityFollowsRows(const schema::Table &) {}

    virtual QStringList tableNames() = 0;
    virtual QStringList relationNames() = 0;
    virtual QStringList fieldNames(const QString &table) = 0;

    virtual void backupTo(const QString &path) = 0;
    virtual QString backupName() const = 0;
    virtual StorageCheck checkStorage() = 0;
    virtual QString rebuildFromTables() = 0;
    virtual QStringList secondaryIndexNames(const QString &table) = 0;
    virtual void dropIndex(const QString &name) = 0;
    virtual void rebuildKeyIndexes(const QString &table) = 0;
    virtual void compact() = 0;
    // The scope whose tick a long statement calls; null for none.
    virtual void watchProgress(Database::ProgressScope *) {}

    // The presence of a running main program, where the engine keeps it
    // (a server: a session-level lock; SQLite: a file beside the books).
    virtual bool markPresence() { return false; }
    virtual void unmarkPresence() {}
    virtual bool othersPresent() { return false; }

protected:
    // Database's own helpers, for the engines.
    bool keepWaiting(int attempt) { return m_db.keepWaiting(attempt); }
    void endWait() { m_db.endWait(); }
    // While true, the statements an engine runs to wait do not end the wait:
    // the busy time-out counts from the first attempt.
    void waitSpansStatements(bool spans) { m_db.m_waitSpansStatements = spans; }
    [[noreturn]] void fail(const QSqlError &error) const { m_db.fail(error); }
    [[noreturn]] void fail(const QString &text) const { m_db.fail(text); }
    int busyTimeoutMs() const { return m_db.busyTimeout(); }
    int depth() const { return m_db.transactionDepth(); }

    Database &m_db;
};

std::unique_ptr<StorageEngine> makeSqliteEngine(Database &db);
std::unique_ptr<StorageEngine> makePostgresEngine(Database &db);

} // namespace kalmira
