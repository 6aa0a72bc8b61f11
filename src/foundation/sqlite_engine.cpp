#include "foundation/sqlite_engine.h"

#include "foundation/hu_collation.h"
#include "foundation/new_database.h"
#include "foundation/sqlite_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>

namespace kalmira {
namespace {

QString declaredType(const schema::Field &field)
{
    switch (field.kind) {
    case schema::Kind::Alpha:
        return QStringLiteral("CHAR(%1)").arg(field.size);
    case schema::Kind::LongInt:
        return QStringLiteral("INTEGER");
    case schema::Kind::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case schema::Kind::Number:
        return QStringLiteral("FLOAT");
    case schema::Kind::Date:
        return QStringLiteral("DATE");
    }
    return {};
}

} // namespace

std::unique_ptr<StorageEngine> makeSqliteEngine(Database &db)
{
    return std::make_unique<SqliteEngine>(db);
}

QString SqliteEngine::filePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(Database::FileName));
}

QString SqliteEngine::describe() const
{
    return QDir::toNativeSeparators(filePath());
}

void SqliteEngine::open(const QString &connectionName, const BooksLocation &where,
                        Database::Missing missing)
{
    m_connection = connectionName;
    m_folder = QDir::cleanPath(where.folder);
    if (!QFileInfo::exists(filePath())) {
        if (missing == Database::Missing::Fail)
            throw Error(Error::Kind::CannotOpen,
                        QStringLiteral("Az adatbázis nem található: %1")
                            .arg(QDir::toNativeSeparators(filePath())),
                        QString());
        if (!QDir().mkpath(m_folder))
            throw Error(Error::Kind::CannotOpen,
                        QStringLiteral("Az adatbázis mappa nem hozható létre: %1")
                            .arg(QDir::toNativeSeparators(m_folder)),
                        QString());
        createInTemporaryFile(m_folder);
    }
    openFile(filePath());
}

// A new installation's books are laid down in a file of their own and take
// the database's name only when complete, so a failed creation leaves
// nothing that the next start would take for the books.
void SqliteEngine::createInTemporaryFile(const QString &folder)
{
    const QString temporary = QDir(folder).filePath(
        QStringLiteral(".kalmira-uj-%1.db").arg(QCoreApplication::applicationPid()));
    const auto removeTemporary = [&temporary] {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
    };
    removeTemporary();
    try {
        openFile(temporary);
        createNewDatabase(m_db);
        m_db.close();
    } catch (...) {
        m_db.close();
        removeTemporary();
        throw;
    }
    if (!QFile::rename(temporary, filePath())) {
        removeTemporary();
        // Another program may have laid the books down meanwhile: those are used.
        if (!QFileInfo::exists(filePath()))
            throw Error(Error::Kind::CannotOpen,
                        QStringLiteral("Az új adatbázis nem hozható létre: %1")
                            .arg(QDir::toNativeSeparators(filePath())),
                        QString());
    }
}

void SqliteEngine::openFile(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QString());
    if (!db.open())
        fail(db.lastError());
    try {
        configure();
    } catch (...) {
        m_db.close();
        throw;
    }
}

void SqliteEngine::configure()
{
    sqlite3 *h = handle();
    if (!h)
        fail(QStringLiteral("Az adatbázis kapcsolat nem jött létre."));
    // Our own wait replaces the driver's busy time-out, so that the windows
    // can show that the program waits for another one.
    sqlite3_busy_handler(h, &SqliteEngine::busyCallback, this);
    if (!registerHuCollation(h))
        fail(QStringLiteral("A HU_CI rendezés nem regisztrálható."));
    // The rollback journal also works on a shared network folder, where WAL does not.
    m_db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    m_db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

sqlite3 *SqliteEngine::handle() const
{
    if (!m_db.isOpen())
        return nullptr;
    const QVariant v = m_db.connection().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

Error::Kind SqliteEngine::kindOf(const QSqlError &error) const
{
    bool coded = false;
    const int code = error.nativeErrorCode().toInt(&coded);
    return coded ? sqlite::kindOf(code) : Error::Kind::Other;
}

int SqliteEngine::busyCallback(void *self, int count)
{
    return static_cast<SqliteEngine *>(self)->onBusy(count);
}

// Called by the engine while another connection holds the lock a statement
// needs: 1 to try again, 0 to give up with "busy".
int SqliteEngine::onBusy(int count)
{
    return keepWaiting(count) ? 1 : 0;
}

bool SqliteEngine::inTransaction() const
{
    sqlite3 *h = handle();
    return h && sqlite3_get_autocommit(h) == 0;
}

void SqliteEngine::beginWriting()
{
    // BEGIN IMMEDIATE takes the write lock now: a deferred transaction that
    // has read and then wants to write would fail at once when another
    // connection wrote meanwhile, whatever the busy time-out.
    m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

// As SQLite compiles it: an INSERT ... RETURNING returns rows and writes.
bool SqliteEngine::mayWrite(const QString &sql) const
{
    sqlite3 *h = handle();
    if (!h)
        return false;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &statement, nullptr) !=
            SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return false;
    }
    const bool writes = sqlite3_stmt_readonly(statement) == 0;
    sqlite3_finalize(statement);
    return writes;
}

QString SqliteEngine::createTableSql(const schema::Table &table) const
{
    QStringList columns;
    bool keyIsAutoInc = false;
    for (const schema::Field &field : table.fields) {
        columns << field.name + QLatin1Char(' ') + declaredType(field);
        keyIsAutoInc = keyIsAutoInc || field.kind == schema::Kind::AutoInc;
    }
    if (!keyIsAutoInc) {
        // A running number is deliberately not the rowid: deleting a row
        // renumbers every later one, and a changed rowid would move the row
        // in all eleven secondary indexes instead of in the key's own index.
        for (const QString &keyField : table.key) {
            const schema::Field *key = table.field(keyField);
            const QString type =
                key->kind == schema::Kind::LongInt ? QStringLiteral("INT") : declaredType(*key);
            columns[table.fieldIndex(keyField)] =
                keyField + QLatin1Char(' ') + type + QStringLiteral(" NOT NULL");
        }
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(table.key.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(table.name, columns.join(QStringLiteral(", ")));
}

QString SqliteEngine::createIndexSql(const schema::Table &table, const schema::Index &index) const
{
    const schema::Field *field = table.field(index.field);
    const QString collate =
        field && field->isText() && !index.exact ? QStringLiteral(" COLLATE HU_CI") : QString();
    QStringList columns = index.columns(table);
    columns.first() += collate;
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(schema::storedIndexName(table, index), table.name, columns.join(QStringLiteral(", ")));
}

QStringList SqliteEngine::tableNames()
{
    QStringList names = m_db.connection().tables(QSql::Tables);
    names.removeIf([](const QString &name) { return name.startsWith(QLatin1String("sqlite_")); });
    return names;
}

QStringList SqliteEngine::relationNames()
{
    return m_db.connection().tables(QSql::AllTables);
}

QStringList SqliteEngine::fieldNames(const QString &table)
{
    const QSqlRecord record = m_db.connection().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

} // namespace kalmira
