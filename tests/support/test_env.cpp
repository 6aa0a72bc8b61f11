/*
 * Sets up and restores the process-wide state each test relies on. TestEnv fixes the locale, the
 * clock, the Beall settings and locations under a temporary directory, and on destruction it
 * resets the clock, settings and locations. On a PostgreSQL run, books() creates one database per
 * TestEnv through an administrative connection kept for the whole process, and the destructor
 * drops it. Without a server host, the process exits with CTest's skip code instead.
 */
#include "support/test_env.h"

#include "foundation/beall.h"
#include "foundation/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <cstdio>

#include <unistd.h>

namespace kalmira::test {
namespace {

// CTest's SKIP_RETURN_CODE for a server run without a server.
constexpr int kSkipped = 77;

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

BooksLocation testServer(const QString &database)
{
    bool portRead = false;
    // An unset or non-numeric port, such as "abc", falls back to DefaultPort.
    int port = environment("KALMIRA_TEST_PGPORT").toInt(&portRead);
    if (!portRead)
        port = BooksLocation::DefaultPort;
    return BooksLocation::onServer(environment("KALMIRA_TEST_PGHOST"), port, database,
                                   environment("KALMIRA_TEST_PGUSER"));
}

// Runs a statement on the server's maintenance database, where databases
// are made and dropped; the connection stays for the test's process.
void administer(const QString &sql)
{
    const QString name = QStringLiteral("kalmira_test_admin");
    // The connection is found again by name; database(name, false) does not open it, so the isOpen
    // check opens it only the first time.
    QSqlDatabase admin = QSqlDatabase::contains(name)
                             ? QSqlDatabase::database(name, false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!admin.isOpen()) {
        const BooksLocation server = testServer(QStringLiteral("postgres"));
        admin.setHostName(server.host);
        admin.setPort(server.port);
        admin.setDatabaseName(server.database);
        admin.setUserName(server.user);
        if (!admin.open())
            qFatal("The test server cannot be reached: %s", qPrintable(admin.lastError().text()));
    }
    QSqlQuery query(admin);
    if (!query.exec(sql))
        qFatal("%s failed on the test server: %s", qPrintable(sql),
               qPrintable(query.lastError().text()));
}

} // namespace

Engine testEngine()
{
    // Anything but "postgresql", in any letter case, including an unset variable, means SQLite.
    return environment("KALMIRA_TEST_ENGINE")
                       .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
               ? Engine::PostgreSQL
               : Engine::SQLite;
}

bool onServer()
{
    return testEngine() == Engine::PostgreSQL;
}

TestEnv::TestEnv(QDate today)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    Clock::setFixed(today);
    Beall = TBeall{};
    QDir().mkpath(path(QStringLiteral("program")));
    QDir().mkpath(path(QStringLiteral("base")));
    // The settings file sits inside the base folder of the temporary directory.
    locations() = Locations{path(QStringLiteral("program")), path(QStringLiteral("base")),
                            path(QStringLiteral("base/Kalmira.ini"))};
}

TestEnv::~TestEnv()
{
    // Only a TestEnv whose books() made a database drops one; WITH (FORCE) drops it even while
    // connections to it are still open.
    if (!m_serverDatabase.isEmpty())
        administer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase));
    Clock::reset();
    Beall = TBeall{};
    locations() = Locations{};
}

QString TestEnv::path(const QString &relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
}

QString TestEnv::dataFolder() const
{
    const QString folder = locations().dataFolder();
    // mkpath succeeds when the folder already exists, so each call is harmless.
    QDir().mkpath(folder);
    return folder;
}

BooksLocation TestEnv::books()
{
    if (!onServer())
        return BooksLocation::inFolder(dataFolder());
    if (environment("KALMIRA_TEST_PGHOST").isEmpty()) {
        // Both streams are flushed by hand because _exit skips the stdio flush, and the message
        // would otherwise be lost.
        std::fprintf(stderr, "SKIPPED: this run keeps the books on a PostgreSQL server, and no "
                             "test server is given (KALMIRA_TEST_PGHOST); scripts/test starts "
                             "one (scripts/pg-test-server).\n");
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(kSkipped);
    }
    if (m_serverDatabase.isEmpty()) {
        // The serial counts across every TestEnv in the process and the process id separates
        // parallel test runs: the second TestEnv of process 4242 gets kalmira_t4242_2.
        static std::atomic<int> serial{0};
        m_serverDatabase =
            QStringLiteral("kalmira_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        administer(QStringLiteral("CREATE DATABASE %1").arg(m_serverDatabase));
    }
    return testServer(m_serverDatabase);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure, the same as a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kalmira::test
