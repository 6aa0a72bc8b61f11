/*
 * Declares the storage engine that keeps the books on a PostgreSQL server, implementing every
 * StorageEngine hook. Its maintenance members (backup, storage check, index work, compaction) live
 * in pg_care.cpp and share three fields: m_where gives the server, port, user, password and
 * database to pg_dump and to describe(), and m_progress, set by watchProgress, is ticked while
 * backupTo waits and once per table in compact.
 */
#pragma once

// The books in a database on a PostgreSQL server, for an office where
// several workstations keep one firm's books.

#include "foundation/storage_engine.h"

// The libpq connection type, forward-declared so this header needs no libpq include; handle()
// hands it out.
typedef struct pg_conn PGconn;

namespace kalmira {

class PostgresEngine final : public StorageEngine
{
public:
    using StorageEngine::StorageEngine;

    // The advisory locks of the books, in a key space of their own: one
    // writer at a time, and the presence of running programs.
    static constexpr int LockSpace = 0x4b4c4d52; // "KLMR"
    // Two distinct keys inside LockSpace, so the single-writer lock and the presence marks never
    // contend for the same advisory lock.
    static constexpr int WriteLock = 1;
    static constexpr int PresenceLock = 2;

    void open(const QString &connectionName, const BooksLocation &where,
              Database::Missing missing) override;
    // describe() also feeds the text of the error backupTo throws when pg_dump fails.
    QString describe() const override { return m_where.describe(); }

    Error::Kind kindOf(const QSqlError &error) const override;
    bool inTransaction() const override;
    bool inTransactionBlock() const override;
    void beginWriting() override;
    bool lockSingleWrites() const override { return true; }
    bool streamsResults() const override { return false; }
    void busyTimeoutChanged() override;

    bool mayWrite(const QString &sql) const override;
    QString createTableSql(const schema::Table &table) const override;
    QString createIndexSql(const schema::Table &table, const schema::Index &index) const override;
    QString layoutSql(const QString &statement) const override;
    void prepareLayout() override;
    // Record's refCondition puts this between a field and its read value, so a field that was null
    // must still be null; plain "=" would never match a null.
    QString nullSafeEqual() const override { return QStringLiteral("IS NOT DISTINCT FROM"); }
    // "rowid" here is the same column name record.cpp reads as a row's identity.
    QString returningIdentity() const override { return QStringLiteral(" RETURNING rowid"); }
    QString identityColumn() const override { return QStringLiteral("rowid"); }

    void identityFollowsRows(const schema::Table &table) override;
    QStringList tableNames() override;
    QStringList relationNames() override;
    QStringList fieldNames(const QString &table) override;

    // pg_care.cpp: archiving and maintenance.
    void backupTo(const QString &path) override;
    QString backupName() const override;
    StorageCheck checkStorage() override;
    // Returns an empty QString.
    QString rebuildFromTables() override { return {}; }
    QStringList secondaryIndexNames(const QString &table) override;
    void dropIndex(const QString &name) override;
    void rebuildKeyIndexes(const QString &table) override;
    void compact() override;
    // The scope is not owned; nullptr turns the ticking off.
    void watchProgress(Database::ProgressScope *scope) override { m_progress = scope; }

    bool markPresence() override;
    void unmarkPresence() override;
    bool othersPresent() override;

private:
    [[noreturn]] void failToConnect(const QSqlError &error) const;
    void configureSession();
    void layDownBooks();
    bool holdsBooks();
    PGconn *handle() const;

    QString m_connection;
    BooksLocation m_where;
    Database::ProgressScope *m_progress = nullptr;
};

} // namespace kalmira
