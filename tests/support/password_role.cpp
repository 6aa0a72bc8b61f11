/*
 * Hands the test's server database to a role that logs in with a password. administer runs
 * statements as the test server's user on a one-off connection, and any failure ends the process.
 * booksOfPasswordRole makes sure the role exists, sets its password, gives it the database and
 * returns the same location under that user.
 */
#include "support/password_role.h"

#include "support/test_env.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace kalmira::test {
namespace {

// Runs statements as the test server's administrator on one database.
void administer(const BooksLocation &server, const QString &database, const QStringList &sql)
{
    const QString name = QStringLiteral("jelszo_admin");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(server.host);
        admin.setPort(server.port);
        admin.setDatabaseName(database);
        admin.setUserName(server.user);
        if (!admin.open())
            qFatal("%s", qPrintable(admin.lastError().text()));
        for (const QString &statement : sql) {
            QSqlQuery query(admin);
            if (!query.exec(statement))
                qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

BooksLocation booksOfPasswordRole(TestEnv &env)
{
    const BooksLocation server = env.books();
    // The DO block swallows duplicate_object, so creating a role that already exists passes, and
    // the password is set again each time.
    administer(
        server, QStringLiteral("postgres"),
        {QStringLiteral("DO $$BEGIN CREATE ROLE %1 LOGIN; EXCEPTION WHEN duplicate_object "
                        "THEN NULL; END$$")
             .arg(kPasswordRole),
         QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(kPasswordRole, kRolePassword),
         QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(server.database, kPasswordRole)});
    BooksLocation books = server;
    books.user = kPasswordRole;
    return books;
}

} // namespace kalmira::test
