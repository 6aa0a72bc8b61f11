#pragma once

// The books in a SQLite file, kalmira.db in the data folder.

#include "foundation/storage_engine.h"

// Declared only, so the header needs no sqlite3.h; handle() hands out the driver's pointer.
struct sqlite3;

namespace kalmira {

class SqliteEngine final : public StorageEngine
{
public:
    using StorageEngine::StorageEngine;

    void open(const QString &connectionName, const BooksLocation &where,
              Database::Missing missing) override;
    QString describe() const override;
    QString filePath() const override;

    Error::Kind kindOf(const QSqlError &error) const override;
    bool inTransaction() const override;
    void beginWriting() override;

    bool mayWrite(const QString &sql) const override;
    QString createTableSql(const schema::Table &table) const override;
    QString createIndexSql(const schema::Table &table, const schema::Index &index) const override;
    // SQLite's IS treats two NULLs as equal, where = yields NULL.
    QString nullSafeEqual() const override { return QStringLiteral("IS"); }

    QStringList tableNames() override;
    QStringList relationNames() override;
    QStringList fieldNames(const QString &table) override;

    // sqlite_care.cpp: archiving and maintenance.
    void backupTo(const QString &path) override;
    QString backupName() const override;
    StorageCheck checkStorage() override;
    QString rebuildFromTables() override;
    QStringList secondaryIndexNames(const QString &table) override;
    void dropIndex(const QString &name) override;
    void rebuildKeyIndexes(const QString &table) override;
    void compact() override;
    void watchProgress(Database::ProgressScope *scope) override;

private:
    void openFile(const QString &path);
    void configure();
    void createInTemporaryFile(const QString &folder);
    sqlite3 *handle() const;
    int onBusy(int count);
    static int busyCallback(void *self, int count);
    static int progressCallback(void *scope);

    QString m_connection;
    QString m_folder;
};

} // namespace kalmira
