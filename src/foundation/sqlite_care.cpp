// The SQLite engine's operations of archiving and maintenance: the snapshot,
// the check of the file, the rebuild of damaged books and the index work.
#include "foundation/clock.h"
#include "foundation/sqlite_engine.h"
#include "foundation/sqlite_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>

namespace kalmira {
namespace {

using sqlite::quoted;

bool isDamage(const Error &error)
{
    return error.kind() == Error::Kind::Corrupt || error.kind() == Error::Kind::NotADatabase;
}

// The engine's answer to a check, one finding a line.
QStringList findingLines(Database &db, const QString &pragma)
{
    QSqlQuery query = db.exec(pragma);
    QStringList lines;
    while (query.next())
        for (const QString &line : query.value(0).toString().split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1String("*** in database")))
                lines << line;
    return lines;
}

struct SchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

QList<SchemaObject> schemaObjects(Database &db)
{
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    QList<SchemaObject> objects;
    while (query.next())
        objects.append({query.value(0).toString(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString()});
    return objects;
}

// Every index, the key's own included, with the table it belongs to.
QList<SchemaObject> allIndexes(Database &db)
{
    QSqlQuery query = db.exec(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type='index' ORDER BY name"));
    QList<SchemaObject> indexes;
    while (query.next())
        indexes.append({query.value(0).toString(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString()});
    return indexes;
}

QString firstIndexedColumn(Database &db, const QString &index)
{
    return db
        .scalar(QStringLiteral("SELECT name FROM pragma_index_info(:i) ORDER BY seqno"),
                {{QStringLiteral("i"), index}})
        .toString();
}

// Reads every value of every row of the table from its own pages, no index used.
void readWholeTable(Database &db, const QString &table)
{
    QStringList values;
    for (const QString &field : db.fieldNames(table))
        values << QStringLiteral("length(quote(%1))").arg(quoted(field));
    if (values.isEmpty())
        return;
    db.scalar(QStringLiteral("SELECT max(%1) FROM %2 NOT INDEXED")
                  .arg(values.join(QLatin1Char('+')), quoted(table)));
}

// The full check looks up every row in each of its table's indexes, so it
// reads the same index pages again and again: while it runs, SQLite keeps
// up to 256 MB of them instead of its usual 2 MB and asks the file less.
class CheckPageCache
{
public:
    explicit CheckPageCache(Database &db) : m_db(db)
    {
        // A file too damaged to read its schema fails the check itself,
        // which says so; the cache stays as it was.
        try {
            m_usual = m_db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
            m_db.exec(QStringLiteral("PRAGMA cache_size=-262144"));
            m_set = true;
        } catch (const Error &) {
        }
    }
    ~CheckPageCache()
    {
        if (!m_set)
            return;
        try {
            m_db.exec(QStringLiteral("PRAGMA cache_size=%1").arg(m_usual));
        } catch (const Error &) {
            // The setting belongs to this connection only and ends with it.
        }
    }
    CheckPageCache(const CheckPageCache &) = delete;
    CheckPageCache &operator=(const CheckPageCache &) = delete;

private:
    Database &m_db;
    qint64 m_usual = 0;
    bool m_set = false;
};

} // namespace

void SqliteEngine::backupTo(const QString &path)
{
    if (!m_db.isOpen())
        fail(QStringLiteral("Az adatbázis nincs megnyitva."));
    QFile::remove(path);
    sqlite::RawConnection copy(path, true);
    sqlite3_backup *backup = sqlite3_backup_init(copy.handle(), "main", handle(), "main");
    if (!backup)
        copy.fail(sqlite3_errcode(copy.handle()));
    // A writer finishing its commit holds the file for a moment: the copy
    // waits for it as a statement would.
    QElapsedTimer waited;
    waited.start();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (waited.elapsed() >= busyTimeoutMs())
            break;
        sqlite3_sleep(20);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw sqlite::errorOf(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

StorageCheck SqliteEngine::checkStorage()
{
    static const QRegularExpression indexFinding(
        QStringLiteral("^(row \\d+ missing from|wrong # of entries in|non-unique entry in) index "
                       "(\\S+)$"));
    static const QRegularExpression unusedPage(QStringLiteral("^Page \\d+ is never used$"));
    // A broken page, which says nothing of whose it is.
    static const QRegularExpression brokenPage(
        QStringLiteral("^(Page \\d+:|On tree page \\d+|Tree \\d+ page \\d+)"));

    StorageCheck check;
    const CheckPageCache cache(m_db);
    try {
        check.findings = findingLines(m_db, QStringLiteral("PRAGMA integrity_check"));
    } catch (const Error &error) {
        if (!isDamage(error))
            throw;
        // Some broken pages stop the full check; the quick one reads no
        // index through its table and says which pages are broken.
        check.findings << error.engineText();
        try {
            check.findings << findingLines(m_db, QStringLiteral("PRAGMA quick_check"));
        } catch (const Error &quick) {
            if (!isDamage(quick))
                throw;
            check.state = StorageCheck::State::Damaged;
            return check;
        }
    }
    if (check.findings == QStringList{QStringLiteral("ok")}) {
        check.findings.clear();
        return check;
    }

    // Findings that name an index, pages no longer used, and broken pages may
    // all lie in indexes; anything else is damage to the data or the schema.
    for (const QString &line : std::as_const(check.findings)) {
        const QRegularExpressionMatch index = indexFinding.match(line);
        if (index.hasMatch()) {
            if (!check.damagedIndexes.contains(index.captured(2)))
                check.damagedIndexes << index.captured(2);
        } else if (!unusedPage.match(line).hasMatch() && !brokenPage.match(line).hasMatch() &&
                   line != QLatin1String("ok")) {
            const bool stoppedCheck =
                line == check.findings.first() && line.contains(QLatin1String("malformed"));
            if (!stoppedCheck) {
                check.state = StorageCheck::State::Damaged;
                return check;
            }
        }
    }

    try {
        // Every row of every table must read from its own pages, and every
        // index must read whole and hold one entry per row: one that holds
        // more entries than its table has rows speaks of rows lost from the
        // table, not of a damaged index.
        const QList<SchemaObject> indexes = allIndexes(m_db);
        QHash<QString, qint64> rows;
        for (const QString &table : m_db.tableNames()) {
            readWholeTable(m_db, table);
            rows.insert(
                table.toLower(),
                m_db.scalar(
                        QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(quoted(table)))
                    .toLongLong());
        }
        for (const SchemaObject &index : indexes) {
            const QString column = firstIndexedColumn(m_db, index.name);
            if (column.isEmpty())
                continue;
            qint64 entries = -1;
            try {
                // The value is needed, so the entries are read from the index itself.
                entries =
                    m_db.scalar(
                            QStringLiteral("SELECT count(coalesce(%1, 0)) FROM %2 INDEXED BY %3")
                                .arg(quoted(column), quoted(index.table), quoted(index.name)))
                        .toLongLong();
            } catch (const Error &error) {
                if (!isDamage(error))
                    throw;
            }
            const qint64 tableRows = rows.value(index.table.toLower());
            if (entries > tableRows) {
                check.state = StorageCheck::State::Damaged;
                return check;
            }
            if (entries < tableRows && !check.damagedIndexes.contains(index.name))
                check.damagedIndexes << index.name;
        }
    } catch (const Error &error) {
        if (!isDamage(error))
            throw;
        check.state = StorageCheck::State::Damaged;
        return check;
    }
    // Broken pages that no index reading came upon lie somewhere unknown.
    const bool brokenPages =
        std::any_of(check.findings.cbegin(), check.findings.cend(), [](const QString &line) {
            return brokenPage.match(line).hasMatch() || line.contains(QLatin1String("malformed"));
        });
    check.state = brokenPages && check.damagedIndexes.isEmpty()
                      ? StorageCheck::State::Damaged
                      : StorageCheck::State::IndexesDamaged;
    return check;
}

QString SqliteEngine::rebuildFromTables()
{
    if (!m_db.isOpen())
        fail(QStringLiteral("Az adatbázis nincs megnyitva."));
    if (depth() > 0)
        fail(QStringLiteral("Az adatbázis újraírása tranzakción belül nem lehetséges."));
    const QList<SchemaObject> objects = schemaObjects(m_db);
    const QString fresh = QDir(m_folder).filePath(QStringLiteral(".kalmira-javitas.db"));
    const auto removeFresh = [&fresh] {
        QFile::remove(fresh);
        QFile::remove(fresh + QStringLiteral("-journal"));
    };
    removeFresh();

    try {
        {
            sqlite::RawConnection layout(fresh, true);
            for (const SchemaObject &object : objects)
                if (object.type == QLatin1String("table"))
                    layout.exec(object.sql);
        }
        m_db.exec(QStringLiteral("ATTACH DATABASE :f AS javitas"), {{QStringLiteral("f"), fresh}});
        try {
            Transaction transaction(m_db);
            for (const SchemaObject &object : objects) {
                if (object.type != QLatin1String("table"))
                    continue;
                QStringList columns{QStringLiteral("rowid")};
                for (const QString &field : m_db.fieldNames(object.name))
                    columns << quoted(field);
                const QString list = columns.join(QStringLiteral(", "));
                // The rows come from the table's own pages; "WHERE 1" keeps the
                // engine from copying the damaged indexes along with them.
                m_db.exec(QStringLiteral("INSERT INTO javitas.%1 (%2) SELECT %2 FROM main.%1 NOT "
                                         "INDEXED WHERE 1")
                              .arg(quoted(object.name), list));
            }
            if (m_db.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE "
                                           "name='sqlite_sequence'"))
                    .toInt() > 0) {
                m_db.exec(QStringLiteral("DELETE FROM javitas.sqlite_sequence"));
                m_db.exec(QStringLiteral(
                    "INSERT INTO javitas.sqlite_sequence SELECT * FROM main.sqlite_sequence"));
            }
            transaction.commit();
        } catch (...) {
            m_db.exec(QStringLiteral("DETACH DATABASE javitas"));
            throw;
        }
        m_db.exec(QStringLiteral("DETACH DATABASE javitas"));
        sqlite::RawConnection indexes(fresh, false);
        for (const SchemaObject &object : objects)
            if (object.type != QLatin1String("table"))
                indexes.exec(object.sql);
        const QStringList verdict = indexes.lines(QStringLiteral("PRAGMA integrity_check"));
        if (verdict != QStringList{QStringLiteral("ok")})
            throw Error::fromStorage(Error::Kind::Corrupt, verdict.join(QLatin1Char('\n')));
    } catch (...) {
        removeFresh();
        throw;
    }

    const QString keptName = QStringLiteral("kalmira-serult-%1.db")
                                 .arg(Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString kept = QDir(m_folder).filePath(keptName);
    const QString current = filePath();
    m_db.close();
    if (!QFile::rename(current, kept)) {
        removeFresh();
        openFile(current);
        fail(QStringLiteral("A sérült adatbázis nem nevezhető át: %1")
                 .arg(QDir::toNativeSeparators(current)));
    }
    if (!QFile::rename(fresh, current)) {
        QFile::rename(kept, current);
        removeFresh();
        openFile(current);
        fail(QStringLiteral("A javított adatbázis nem tehető a helyére: %1")
                 .arg(QDir::toNativeSeparators(current)));
    }
    openFile(current);
    return keptName;
}

QStringList SqliteEngine::secondaryIndexNames(const QString &table)
{
    // The key's own index has no SQL text of its own.
    return m_db.texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' "
                                     "AND sql IS NOT NULL AND tbl_name=:tabla COLLATE NOCASE "
                                     "ORDER BY name"),
                      {{QStringLiteral("tabla"), table}});
}

void SqliteEngine::dropIndex(const QString &name)
{
    m_db.exec(QStringLiteral("DROP INDEX %1").arg(quoted(name)));
}

void SqliteEngine::rebuildKeyIndexes(const QString &table)
{
    // Without secondary indexes left, this builds only the key's index.
    m_db.exec(QStringLiteral("REINDEX %1").arg(quoted(table)));
}

void SqliteEngine::compact()
{
    m_db.exec(QStringLiteral("VACUUM"));
}

void SqliteEngine::watchProgress(Database::ProgressScope *scope)
{
    if (sqlite3 *h = handle())
        sqlite3_progress_handler(h, scope ? 20000 : 0,
                                 scope ? &SqliteEngine::progressCallback : nullptr, scope);
}

int SqliteEngine::progressCallback(void *scope)
{
    static_cast<Database::ProgressScope *>(scope)->tick();
    return 0; // go on
}

QString SqliteEngine::backupName() const
{
    return QString::fromLatin1(Database::FileName);
}

} // namespace kalmira
