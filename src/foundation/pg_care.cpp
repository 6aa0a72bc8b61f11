// The server engine's operations of archiving and maintenance: the dump, the
// check of the tables, the index work and the server's own upkeep.
#include "foundation/pg_engine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>

namespace kalmira {
namespace {

QString quoted(const QString &identifier)
{
    QString text = identifier;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The books' tables the server holds, in the order the books list them.
QStringList booksTables(Database &db)
{
    const QStringList present = db.tableNames();
    QStringList tables;
    for (const schema::Table &table : schema::tables())
        if (present.contains(table.name))
            tables << table.name;
    return tables;
}

bool isDamage(const Error &error)
{
    return error.kind() == Error::Kind::Corrupt;
}

} // namespace

QString PostgresEngine::backupName() const
{
    return m_where.database + QStringLiteral(".dump");
}

// pg_dump's custom format, which pg_restore reads back into an empty
// database; it reads one snapshot of the books while they stay in use.
void PostgresEngine::backupTo(const QString &path)
{
    QFile::remove(path);
    QProcess dump;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_where.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), m_where.password);
    dump.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                          QStringLiteral("--file=") + path,
                          QStringLiteral("--port=") + QString::number(m_where.port)};
    if (!m_where.host.isEmpty())
        arguments << QStringLiteral("--host=") + m_where.host;
    if (!m_where.user.isEmpty())
        arguments << QStringLiteral("--username=") + m_where.user;
    arguments << QStringLiteral("--dbname=") + m_where.database;
    dump.start(QStringLiteral("pg_dump"), arguments);
    if (!dump.waitForStarted())
        throw Error(
            QStringLiteral("A kiszolgáló adatbázisának mentéséhez szükséges pg_dump program "
                           "nem indítható el (a postgresql-client csomag része): %1")
                .arg(dump.errorString()));
    while (!dump.waitForFinished(50)) {
        if (dump.state() == QProcess::NotRunning)
            break;
        if (m_progress)
            m_progress->tick();
    }
    const QString messages = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(path);
        // pg_dump's own words say why: the server, the rights, or a pg_dump
        // older than the server.
        throw Error(Error::Kind::Other,
                    QStringLiteral("A kiszolgáló adatbázisának mentése (pg_dump) nem sikerült: "
                                   "%1")
                            .arg(describe()) +
                        QStringLiteral("\r\n\r\nA pg_dump program üzenete: ") +
                        (messages.isEmpty() ? dump.errorString() : messages),
                    messages);
    }
}

// Every value of every row is read from the tables themselves, no index used:
// a page the server cannot read is damage to the data. Where the server has
// the amcheck extension, every index of the books is checked as well.
StorageCheck PostgresEngine::checkStorage()
{
    StorageCheck check;
    const QStringList tables = booksTables(m_db);
    const QStringList planner{QStringLiteral("enable_indexscan"),
                              QStringLiteral("enable_indexonlyscan"),
                              QStringLiteral("enable_bitmapscan")};
    for (const QString &setting : planner)
        m_db.exec(QStringLiteral("SET %1 = off").arg(setting));
    try {
        for (const QString &table : tables)
            m_db.scalar(QStringLiteral("SELECT sum(length(t::text)) FROM %1 t").arg(quoted(table)));
    } catch (const Error &error) {
        for (const QString &setting : planner)
            m_db.exec(QStringLiteral("RESET %1").arg(setting));
        if (!isDamage(error))
            throw;
        check.state = StorageCheck::State::Damaged;
        check.findings << error.engineText();
        return check;
    }
    for (const QString &setting : planner)
        m_db.exec(QStringLiteral("RESET %1").arg(setting));

    const bool amcheck =
        m_db.scalar(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'amcheck'"))
            .isValid();
    if (!amcheck)
        return check;
    for (const QString &table : tables) {
        QSqlQuery indexes = m_db.exec(
            QStringLiteral("SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = "
                           "x.indexrelid WHERE x.indrelid = to_regclass(:tabla) ORDER BY 1"),
            {{QStringLiteral("tabla"), table}});
        QStringList names;
        while (indexes.next())
            names << indexes.value(0).toString();
        for (const QString &index : names) {
            try {
                m_db.scalar(QStringLiteral("SELECT bt_index_check(to_regclass(:i))"),
                            {{QStringLiteral("i"), index}});
            } catch (const Error &error) {
                if (!isDamage(error))
                    throw;
                check.damagedIndexes << index;
                check.findings << error.engineText();
            }
        }
    }
    if (!check.damagedIndexes.isEmpty())
        check.state = StorageCheck::State::IndexesDamaged;
    return check;
}

QStringList PostgresEngine::secondaryIndexNames(const QString &table)
{
    return m_db.texts(
        QStringLiteral("SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                       "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = "
                       "t.relnamespace WHERE n.nspname = current_schema() AND t.relname = "
                       "lower(:tabla) AND NOT x.indisprimary ORDER BY 1"),
        {{QStringLiteral("tabla"), table}});
}

void PostgresEngine::dropIndex(const QString &name)
{
    m_db.exec(QStringLiteral("DROP INDEX %1").arg(quoted(name)));
}

// The key's index built again from the rows; a table laid down without the
// row identity (by hand, or by an older tool) gets it, numbered in the
// order the server holds the rows.
void PostgresEngine::rebuildKeyIndexes(const QString &table)
{
    const QVariant identity =
        m_db.scalar(QStringLiteral("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(:t) "
                                   "AND attname = 'rowid' AND NOT attisdropped"),
                    {{QStringLiteral("t"), table}});
    if (!identity.isValid())
        m_db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN ")
                      .arg(quoted(table))
                      .append(QStringLiteral("rowid bigint GENERATED ALWAYS AS IDENTITY")));
    m_db.exec(QStringLiteral("REINDEX TABLE %1").arg(quoted(table)));
}

// Gives dead rows' room back and brings the planner's statistics up to date;
// table by table, so the window stays alive between them. The server runs
// VACUUM only outside a transaction, which Database::compact makes sure of.
void PostgresEngine::compact()
{
    for (const QString &table : booksTables(m_db)) {
        m_db.exec(QStringLiteral("VACUUM (ANALYZE) ") + quoted(table));
        if (m_progress)
            m_progress->tick();
    }
}

} // namespace kalmira
