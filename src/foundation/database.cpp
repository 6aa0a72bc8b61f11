/*
 * Database wraps one named QSqlDatabase connection and passes engine-specific work to a
 * StorageEngine chosen when it opens. prepare and exec run each statement inside a BusyWait, so
 * the lock-wait state that keepWaiting builds up ends with the statement. When the engine asks for
 * it, a write outside a transaction runs in its own Transaction. Transactions nest by m_depth: the
 * outermost begin asks the engine to start writing and inner ones use numbered savepoints, while
 * commit, rollback and failEndedTransaction keep the depth in step with what the engine reports. A
 * process-wide observer hears when a wait for another connection's lock starts and ends.
 */
#include "foundation/database.h"

#include "foundation/storage_engine.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

#include <algorithm>

namespace kalmira {
namespace {

// Each Database copies this value when it is constructed, so setDefaultBusyTimeout affects only
// connections made later.
int g_defaultBusyTimeoutMs = 5000;

Database::BusyObserver &busyObserver()
{
    // A function-local static: one observer for the whole process, shared by every Database.
    static Database::BusyObserver observer;
    return observer;
}

void notifyBusy(bool waiting)
{
    const Database::BusyObserver &observer = busyObserver();
    if (!observer)
        return;
    // Any exception from the observer is swallowed here, because it is called from inside the
    // engine's wait.
    try {
        observer(waiting);
    } catch (...) {
        // The observer runs inside the engine's wait and must not unwind through it.
    }
}

QString errorText(const QSqlError &error)
{
    // The driver's own message is preferred; Qt's combined text is used only when the driver gave
    // none.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

QString savepointName(int depth)
{
    // Depth 1 gives "kalmira_1"; each nesting level has its own savepoint name.
    return QStringLiteral("kalmira_%1").arg(depth);
}

// A statement that changes the books or their layout, by its first word.
bool writes(const QString &sql)
{
    // Only the first word is looked at. A statement that begins with SELECT, WITH or anything else
    // is not counted as a write.
    static const QRegularExpression first(
        QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|CREATE|ALTER|DROP|TRUNCATE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return first.match(sql).hasMatch();
}

} // namespace

// Ends a wait for another program's lock once the statement that waited is
// over, whether it then ran or gave up.
class BusyWait
{
public:
    explicit BusyWait(Database &db) : m_db(db) {}
    ~BusyWait()
    {
        // The wait ends with the statement unless the database has been set to carry it across
        // statements.
        if (!m_db.m_waitSpansStatements)
            m_db.endWait();
    }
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
    // close runs while the engine still exists so that beforeClose can reach it; the Qt connection
    // is removed only after the engine is gone.
    close();
    m_engine.reset();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString Database::filePath() const
{
    if (m_where.isServer())
        return {};
    // On a server there is no file, so the path is empty.
    return QDir(QDir::cleanPath(m_where.folder)).filePath(QString::fromLatin1(FileName));
}

QString Database::describe() const
{
    return m_where.isServer() ? m_where.describe() : QDir::toNativeSeparators(filePath());
}

bool Database::isWorkFile(const QString &relativePath)
{
    static const QRegularExpression work(
        QStringLiteral("^\\.kalmira-(uj-\\d+|javitas)\\.db(-journal)?$"));
    return work.match(relativePath).hasMatch();
}

void Database::open(const QString &folder, Missing missing)
{
    open(BooksLocation::inFolder(folder), missing);
}

void Database::open(const BooksLocation &where, Missing missing)
{
    // Any earlier connection is closed first. The folder is cleaned so that filePath and describe
    // always see the same spelling of it.
    close();
    m_where = where;
    if (!m_where.isServer())
        m_where.folder = QDir::cleanPath(m_where.folder);
    m_engine = StorageEngine::create(m_where.engine, *this);
    // A failed open closes the connection again before the error goes on, so no half-open
    // connection is left behind.
    try {
        m_engine->open(m_name, m_where, missing);
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    // Closing ends any lock wait and forgets the transaction depth. beforeClose runs only while
    // the connection is still open.
    endWait();
    m_depth = 0;
    if (m_engine && isOpen())
        m_engine->beforeClose();
    if (!QSqlDatabase::contains(m_name))
        return;
    // The false argument looks the connection up without opening it.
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

StorageEngine &Database::storageEngine() const
{
    if (!m_engine)
        fail(QStringLiteral("Az adatbázis nincs megnyitva."));
    return *m_engine;
}

void Database::fail(const QSqlError &error) const
{
    // The engine sorts the error into a Kind, such as CannotOpen, which callers can tell apart;
    // with no engine the kind is Other.
    const Error::Kind kind = m_engine ? m_engine->kindOf(error) : Error::Kind::Other;
    throw Error::fromStorage(kind, errorText(error));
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
    // A server's driver drops the rest of a forward-only result when the
    // next statement runs, so there every result is read whole.
    query.setForwardOnly(m_engine->streamsResults());
    if (!query.prepare(sql))
        fail(query.lastError());
    return query;
}

void Database::execPrepared(QSqlQuery &query)
{
    // At depth 0, an engine that locks single writes gets each writing statement wrapped in its
    // own transaction, committed at once. Reads and statements already inside a transaction run as
    // they are.
    if (m_depth == 0 && m_engine && m_engine->lockSingleWrites() && writes(query.lastQuery())) {
        Transaction transaction(*this);
        runPrepared(query);
        transaction.commit();
        return;
    }
    runPrepared(query);
}

void Database::runPrepared(QSqlQuery &query)
{
    BusyWait wait(*this);
    if (!query.exec())
        fail(query.lastError());
}

QSqlQuery Database::exec(const QString &sql, const QVariantMap &params)
{
    if (!params.isEmpty()) {
        QSqlQuery query = prepare(sql);
        // Each key is bound with a leading colon: {"id": 5} binds ":id".
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            query.bindValue(QLatin1Char(':') + it.key(), it.value());
        execPrepared(query);
        return query;
    }
    // A statement without parameters runs as it is: a server prepares only
    // queries and data changes, not BEGIN, SET or CREATE TABLE.
    if (!isOpen())
        fail(QStringLiteral("Az adatbázis nincs megnyitva."));
    QSqlQuery query(connection());
    query.setForwardOnly(m_engine->streamsResults());
    if (m_depth == 0 && m_engine->lockSingleWrites() && writes(sql)) {
        Transaction transaction(*this);
        runDirect(query, sql);
        transaction.commit();
        return query;
    }
    runDirect(query, sql);
    return query;
}

void Database::runDirect(QSqlQuery &query, const QString &sql)
{
    BusyWait wait(*this);
    if (!query.exec(sql))
        fail(query.lastError());
}

QVariant Database::scalar(const QString &sql, const QVariantMap &params)
{
    QSqlQuery query = exec(sql, params);
    // Returns the first column of the first row, or an invalid QVariant when there is no row;
    // callers test isValid to tell "no row".
    return query.next() ? query.value(0) : QVariant();
}

QStringList Database::texts(const QString &sql, const QVariantMap &params)
{
    QSqlQuery query = exec(sql, params);
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

QVariant Database::insert(const QString &sql, const QVariantMap &params)
{
    // The engine either appends a clause that returns the new identity, read as the first row, or
    // returns nothing, and then the driver's lastInsertId is used.
    const QString returning = storageEngine().returningIdentity();
    QSqlQuery query = exec(sql + returning, params);
    if (returning.isEmpty())
        return query.lastInsertId();
    return query.next() ? query.value(0) : QVariant();
}

QStringList Database::tableNames() const
{
    const QStringList names = storageEngine().tableNames();
    // Ends any lock wait left over from the engine's catalog read, because this call does not pass
    // through a BusyWait.
    const_cast<Database *>(this)->endWait();
    return names;
}

QStringList Database::relationNames() const
{
    const QStringList names = storageEngine().relationNames();
    const_cast<Database *>(this)->endWait();
    return names;
}

QStringList Database::fieldNames(const QString &table) const
{
    const QStringList names = storageEngine().fieldNames(table);
    const_cast<Database *>(this)->endWait();
    return names;
}

QStringList Database::missingFromSchema() const
{
    QStringList missing;
    const QStringList tables = tableNames();
    for (const schema::Table &table : schema::tables()) {
        // Names are compared ignoring case. A missing table is listed by its name, a missing field
        // as "table.field", and the fields of a missing table are not checked.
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

QString Database::createTableSql(const schema::Table &table) const
{
    return storageEngine().createTableSql(table);
}

QString Database::createIndexSql(const schema::Table &table, const schema::Index &index) const
{
    return storageEngine().createIndexSql(table, index);
}

QString Database::layoutSql(const QString &statement) const
{
    return storageEngine().layoutSql(statement);
}

void Database::prepareLayout()
{
    storageEngine().prepareLayout();
}

QString Database::nullSafeEqual() const
{
    return storageEngine().nullSafeEqual();
}

void Database::setBusyTimeout(int ms)
{
    // A negative timeout becomes 0. An open engine is told so the new limit applies at once.
    m_busyTimeoutMs = std::max(0, ms);
    if (m_engine && isOpen())
        m_engine->busyTimeoutChanged();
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
    // The previous observer is returned so the caller can put it back.
    BusyObserver previous = std::move(busyObserver());
    busyObserver() = std::move(observer);
    return previous;
}

// Called while another connection holds the lock a statement needs.
bool Database::keepWaiting(int attempt)
{
    // Timing restarts at the first attempt, or after endWait has invalidated the timer.
    if (attempt == 0 || !m_busySince.isValid())
        m_busySince.start();
    const qint64 waited = m_busySince.elapsed();
    // Returning false tells the engine to stop waiting.
    if (waited >= m_busyTimeoutMs)
        return false;
    // The observer hears "waiting" once per wait, not once per attempt.
    if (!m_waiting) {
        m_waiting = true;
        notifyBusy(true);
    }
    // Short steps first, as a lock is often released within milliseconds.
    static const int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    const int step = attempt < int(std::size(steps)) ? steps[attempt] : 100;
    // The sleep never passes the timeout: with 5000 ms allowed and 4990 ms already waited, it
    // sleeps at most 10 ms. Attempts beyond the table sleep 100 ms each.
    QThread::msleep(ulong(std::min<qint64>(step, m_busyTimeoutMs - waited)));
    return true;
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
    return isOpen() && storageEngine().mayWrite(sql);
}

std::unique_ptr<StorageEngine> StorageEngine::create(Engine engine, Database &db)
{
    return engine == Engine::PostgreSQL ? makePostgresEngine(db) : makeSqliteEngine(db);
}

QString Database::backupName() const
{
    return storageEngine().backupName();
}

void Database::backupTo(const QString &path)
{
    if (!isOpen())
        fail(QStringLiteral("Az adatbázis nincs megnyitva."));
    storageEngine().backupTo(path);
}

StorageCheck Database::checkStorage()
{
    return storageEngine().checkStorage();
}

QString Database::rebuildFromTables()
{
    return storageEngine().rebuildFromTables();
}

QStringList Database::secondaryIndexNames(const QString &table)
{
    return storageEngine().secondaryIndexNames(table);
}

void Database::dropIndex(const QString &name)
{
    storageEngine().dropIndex(name);
}

void Database::rebuildKeyIndexes(const QString &table)
{
    storageEngine().rebuildKeyIndexes(table);
}

void Database::compact()
{
    // Compacting is refused inside a transaction of this Database.
    if (m_depth > 0)
        fail(QStringLiteral("Az adatbázis tömörítése tranzakción belül nem lehetséges."));
    storageEngine().compact();
}

Database::ProgressScope::ProgressScope(Database &db, std::function<void()> tick)
    : m_db(db), m_tick(std::move(tick))
{
    m_since.start();
    // The scope is registered only while a connection is open; the destructor unregisters it under
    // the same condition.
    if (m_db.m_engine && m_db.isOpen())
        m_db.m_engine->watchProgress(this);
}

Database::ProgressScope::~ProgressScope()
{
    if (m_db.m_engine && m_db.isOpen())
        m_db.m_engine->watchProgress(nullptr);
}

void Database::ProgressScope::tick()
{
    // The callback runs at most once every 40 ms of elapsed time, however often the engine reports
    // progress.
    if (m_since.elapsed() < 40)
        return;
    try {
        m_tick();
    } catch (...) {
        // Nothing may unwind through the engine.
    }
    m_since.restart();
}

bool Database::rollbackLeftOpen()
{
    // On a server a transaction a failed statement broke waits for its end too.
    if (m_depth > 0 || !m_engine || !isOpen() || !m_engine->inTransactionBlock())
        return false;
    // The rollback runs only when no Transaction of this object is open, so it never undoes a
    // level that this code is still tracking.
    exec(QStringLiteral("ROLLBACK"));
    return true;
}

void Database::begin()
{
    // A nested begin after the engine has already ended the transaction fails, instead of setting
    // a savepoint outside any transaction.
    if (m_depth > 0 && !storageEngine().inTransaction())
        failEndedTransaction();
    // Depth 0 asks the engine to start the transaction; depth n sets savepoint kalmira_n. After
    // two begins the depth is 2 and kalmira_1 exists, and a commit at depth 2 releases kalmira_1.
    if (m_depth == 0)
        storageEngine().beginWriting();
    else
        exec(QStringLiteral("SAVEPOINT ") + savepointName(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        fail(QStringLiteral("Nincs folyamatban lévő tranzakció."));
    if (!storageEngine().inTransaction())
        failEndedTransaction();
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE ") + savepointName(m_depth - 1));
    --m_depth;
}

// After some failures (a full disk, a broken connection, on a server any
// failed statement) the engine undoes the whole transaction by itself:
// nothing of the command may then go on or be committed as if only the
// failed step were lost.
void Database::failEndedTransaction()
{
    // The depth is cleared first, so the rollbacks of the Transaction objects still being unwound
    // return at once.
    m_depth = 0;
    if (m_engine && isOpen() && m_engine->inTransactionBlock()) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (const Error &) {
            // The connection itself may be gone; the failure below is what counts.
        }
    }
    fail(QStringLiteral("Egy hiba miatt az adatbázis visszavonta a művelet eddigi változtatásait, "
                        "ezért a művelet nem folytatható. Próbálja újra."));
}
void Database::rollback()
{
    if (m_depth == 0)
        return;
    // The depth is decremented first, so it then names this level's savepoint: a rollback at depth
    // 2 goes to depth 1 and rolls back to kalmira_1, then releases it.
    --m_depth;
    // If the engine has already ended the transaction, every level is gone, so the depth goes
    // straight to 0.
    if (!m_engine || !isOpen() || !m_engine->inTransactionBlock()) {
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
    // The constructor begins a transaction. The destructor rolls back unless commit finished; a
    // commit that throws leaves m_done false, so that level is rolled back as well.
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
