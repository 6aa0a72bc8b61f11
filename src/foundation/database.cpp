#include "foundation/database.h"

#include "foundation/hu_collation.h"
#include "foundation/new_database.h"
#include "foundation/schema.h"
#include "foundation/sqlite_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

namespace kalmira {
namespace {

int g_defaultBusyTimeoutMs = 5000;

Database::BusyObserver &busyObserver()
{
    static Database::BusyObserver observer;
    return observer;
}

void notifyBusy(bool waiting)
{
    const Database::BusyObserver &observer = busyObserver();
    if (!observer)
        return;
    try {
        observer(waiting);
    } catch (...) {
        // The observer runs inside the engine's wait and must not unwind through it.
    }
}

QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

QString savepointName(int depth)
{
    return QStringLiteral("kalmira_%1").arg(depth);
}

} // namespace

// Ends a wait for another program's lock once the statement that waited is
// over, whether it then ran or gave up.
class BusyWait
{
public:
    explicit BusyWait(Database &db) : m_db(db) {}
    ~BusyWait() { m_db.endWait(); }
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;

private:
    Database &m_db;
};

Database::Database(const QString &connectionName)
    : m_name(connectionName), m_busyTimeoutMs(g_defaultBusyTimeoutMs)
{
}

Database::~Database()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString Database::filePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(FileName));
}

bool Database::isWorkFile(const QString &relativePath)
{
    static const QRegularExpression work(
        QStringLiteral("^\\.kalmira-(uj-\\d+|javitas)\\.db(-journal)?$"));
    return work.match(relativePath).hasMatch();
}

void Database::open(const QString &folder, Missing missing)
{
    close();
    m_folder = QDir::cleanPath(folder);
    if (!QFileInfo::exists(filePath())) {
        if (missing == Missing::Fail)
            throw Error(Error::Kind::CannotOpen,
                        QStringLiteral("Az adatbázis nem található: %1")
                            .arg(QDir::toNativeSeparators(filePath())),
                        QString());
        if (!QDir().mkpath(m_folder))
            throw Error(Error::Kind::CannotOpen,
                        QStringLiteral("Az adatbázis mappa nem hozható létre: %1")
                            .arg(QDir::toNativeSeparators(m_folder)),
                        QString());
        createInTemporaryFile();
    }
    openFile(filePath());
}

// A new installation's books are laid down in a file of their own and take
// the database's name only when complete, so a failed creation leaves
// nothing that the next start would take for the books.
void Database::createInTemporaryFile()
{
    const QString temporary = QDir(m_folder).filePath(
        QStringLiteral(".kalmira-uj-%1.db").arg(QCoreApplication::applicationPid()));
    const auto removeTemporary = [&temporary] {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
    };
    removeTemporary();
    try {
        openFile(temporary);
        createNewDatabase(*this);
        close();
    } catch (...) {
        close();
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

void Database::openFile(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? QSqlDatabase::database(m_name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QString());
    if (!db.open())
        fail(db.lastError());
    try {
        configure();
    } catch (...) {
        close();
        throw;
    }
}

void Database::configure()
{
    sqlite3 *h = handle();
    if (!h)
        fail(QStringLiteral("Az adatbázis kapcsolat nem jött létre."));
    // Our own wait replaces the driver's busy time-out, so that the windows
    // can show that the program waits for another one.
    sqlite3_busy_handler(h, &Database::busyCallback, this);
    if (!registerHuCollation(h))
        fail(QStringLiteral("A HU_CI rendezés nem regisztrálható."));
    // The rollback journal also works on a shared network folder, where WAL does not.
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void Database::close()
{
    endWait();
    m_depth = 0;
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *Database::handle() const
{
    if (!isOpen())
        return nullptr;
    const QVariant v = connection().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

void Database::fail(const QSqlError &error) const
{
    bool coded = false;
    const int code = error.nativeErrorCode().toInt(&coded);
    throw Error::fromStorage(coded ? sqlite::kindOf(code) : Error::Kind::Other, errorText(error));
}

void Database::fail(const QString &text) const
{
    throw Error(text);
}

QSqlQuery Database::prepare(const QString &sql)
{
    if (!isOpen())
        fail(QStringLiteral("Az adatbázis nincs megnyitva."));
    BusyWait wait(*this);
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    return query;
}

void Database::execPrepared(QSqlQuery &query)
{
    BusyWait wait(*this);
    if (!query.exec())
        fail(query.lastError());
}

QSqlQuery Database::exec(const QString &sql, const QVariantMap &params)
{
    QSqlQuery query = prepare(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    execPrepared(query);
    return query;
}

QVariant Database::scalar(const QString &sql, const QVariantMap &params)
{
    QSqlQuery query = exec(sql, params);
    return query.next() ? query.value(0) : QVariant();
}

QStringList Database::tableNames() const
{
    QStringList names = connection().tables(QSql::Tables);
    names.removeIf([](const QString &name) { return name.startsWith(QLatin1String("sqlite_")); });
    const_cast<Database *>(this)->endWait();
    return names;
}

QStringList Database::fieldNames(const QString &table) const
{
    const QSqlRecord record = connection().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    const_cast<Database *>(this)->endWait();
    return names;
}

QStringList Database::missingFromSchema() const
{
    QStringList missing;
    const QStringList tables = tableNames();
    for (const schema::Table &table : schema::tables()) {
        if (!tables.contains(table.name, Qt::CaseInsensitive)) {
            missing << table.name;
            continue;
        }
        const QStringList fields = fieldNames(table.name);
        for (const schema::Field &field : table.fields)
            if (!fields.contains(field.name, Qt::CaseInsensitive))
                missing << table.name + QLatin1Char('.') + field.name;
    }
    return missing;
}

void Database::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = std::max(0, ms);
}

void Database::setDefaultBusyTimeout(int ms)
{
    g_defaultBusyTimeoutMs = std::max(0, ms);
}

int Database::defaultBusyTimeout()
{
    return g_defaultBusyTimeoutMs;
}

Database::BusyObserver Database::setBusyObserver(BusyObserver observer)
{
    BusyObserver previous = std::move(busyObserver());
    busyObserver() = std::move(observer);
    return previous;
}

int Database::busyCallback(void *self, int count)
{
    return static_cast<Database *>(self)->onBusy(count);
}

// Called by the engine while another connection holds the lock a statement
// needs: 1 to try again, 0 to give up with "busy".
int Database::onBusy(int count)
{
    if (count == 0 || !m_busySince.isValid())
        m_busySince.start();
    const qint64 waited = m_busySince.elapsed();
    if (waited >= m_busyTimeoutMs)
        return 0;
    if (!m_waiting) {
        m_waiting = true;
        notifyBusy(true);
    }
    // Short steps first, as a lock is often released within milliseconds.
    static const int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    const int step = count < int(std::size(steps)) ? steps[count] : 100;
    sqlite3_sleep(int(std::min<qint64>(step, m_busyTimeoutMs - waited)));
    return 1;
}

void Database::endWait()
{
    m_busySince.invalidate();
    if (!m_waiting)
        return;
    m_waiting = false;
    notifyBusy(false);
}

bool Database::mayWrite(const QString &sql) const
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

bool Database::engineInTransaction() const
{
    sqlite3 *h = handle();
    return h && sqlite3_get_autocommit(h) == 0;
}

bool Database::rollbackLeftOpen()
{
    if (m_depth > 0 || !engineInTransaction())
        return false;
    exec(QStringLiteral("ROLLBACK"));
    return true;
}

void Database::begin()
{
    if (m_depth > 0 && !engineInTransaction())
        failEndedTransaction();
    // BEGIN IMMEDIATE takes the write lock now: a deferred transaction that
    // has read and then wants to write would fail at once when another
    // connection wrote meanwhile, whatever the busy time-out.
    exec(m_depth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                      : QStringLiteral("SAVEPOINT ") + savepointName(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        fail(QStringLiteral("Nincs folyamatban lévő tranzakció."));
    if (!engineInTransaction())
        failEndedTransaction();
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE ") + savepointName(m_depth - 1));
    --m_depth;
}

// After some failures (a full disk, a broken connection) the engine undoes the
// whole transaction by itself: nothing of the command may then go on or be
// committed as if only the failed step were lost.
void Database::failEndedTransaction()
{
    m_depth = 0;
    fail(QStringLiteral("Egy hiba miatt az adatbázis visszavonta a művelet eddigi változtatásait, "
                        "ezért a művelet nem folytatható. Próbálja újra."));
}

void Database::rollback()
{
    if (m_depth == 0)
        return;
    --m_depth;
    if (!engineInTransaction()) {
        m_depth = 0;
        return;
    }
    try {
        if (m_depth == 0) {
            exec(QStringLiteral("ROLLBACK"));
        } else {
            exec(QStringLiteral("ROLLBACK TO ") + savepointName(m_depth));
            exec(QStringLiteral("RELEASE ") + savepointName(m_depth));
        }
    } catch (const Error &) {
        // Called while leaving a failed command: the failure already on its
        // way is the one the user is told about.
    }
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace kalmira
