/*
 * Builds, prints, parses and compares BooksLocation values. A folder location uses only the
 * folder; a server location fills engine, host, port, database and user. toText and fromText work
 * as a pair. toText writes a postgresql URI and moves a socket-folder host and its port into the
 * query instead of the authority. fromText reads either form back and takes any other text as a
 * folder.
 */
#include "foundation/books_location.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace kalmira {
namespace {

const QString kScheme = QStringLiteral("postgresql");

// A host that begins with "/" is treated as the folder of a Unix socket, not as a name to resolve.
bool isSocketFolder(const QString &host)
{
    return host.startsWith(QLatin1Char('/'));
}

} // namespace

BooksLocation BooksLocation::inFolder(const QString &folder)
{
    BooksLocation location;
    location.folder = folder;
    return location;
}

BooksLocation BooksLocation::onServer(const QString &host, int port, const QString &database,
                                      const QString &user)
{
    BooksLocation location;
    location.engine = Engine::PostgreSQL;
    location.host = host;
    location.port = port;
    location.database = database;
    location.user = user;
    return location;
}

QString BooksLocation::hostName() const
{
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

QString BooksLocation::describe() const
{
    if (!isServer())
        return QDir::toNativeSeparators(folder);
    const QString who = user.isEmpty() ? QString() : user + QLatin1Char('@');
    // Example: "books (user@localhost:5432)", or "books (localhost:5432)" when no user is set.
    return QStringLiteral("%1 (%2%3:%4)").arg(database, who, hostName()).arg(port);
}

QString BooksLocation::toText() const
{
    if (!isServer())
        return folder;
    QUrl url;
    url.setScheme(kScheme);
    url.setUserName(user);
    url.setPath(QLatin1Char('/') + database);
    if (isSocketFolder(host)) {
        // A socket folder is no host name: libpq takes it as a parameter.
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("host"), host);
        // The default port is left out of the text; fromText reads a missing port back as
        // DefaultPort.
        if (port != DefaultPort)
            query.addQueryItem(QStringLiteral("port"), QString::number(port));
        url.setQuery(query);
    } else {
        url.setHost(host);
        if (port != DefaultPort)
            url.setPort(port);
    }
    return url.toString();
}

bool BooksLocation::fromText(const QString &text, BooksLocation &location)
{
    const QString trimmed = text.trimmed();
    // Both scheme spellings are matched ignoring case. A folder keeps the text as given, not the
    // trimmed copy.
    if (!trimmed.startsWith(kScheme + QStringLiteral("://"), Qt::CaseInsensitive) &&
        !trimmed.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive)) {
        location = inFolder(text);
        return true;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QUrlQuery query(url);
    BooksLocation server;
    server.engine = Engine::PostgreSQL;
    server.user = url.userName();
    // A host query item takes precedence over the authority host, which matches where toText puts
    // a socket folder.
    server.host = query.hasQueryItem(QStringLiteral("host"))
                      ? query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded)
                      : url.host();
    bool portRead = true;
    server.port = query.hasQueryItem(QStringLiteral("port"))
                      ? query.queryItemValue(QStringLiteral("port")).toInt(&portRead)
                      : url.port(DefaultPort);
    // Drops the leading "/" of the path: "/books" gives "books".
    server.database = url.path(QUrl::FullyDecoded).mid(1);
    // Refused when the port is not a number or lies outside 1 to 65535, or when the database name
    // is empty or has a further "/". The caller's location is assigned only on success.
    if (!portRead || server.port <= 0 || server.port > 65535 || server.database.isEmpty() ||
        server.database.contains(QLatin1Char('/')))
        return false;
    location = server;
    return true;
}

bool BooksLocation::sameBooks(const BooksLocation &other) const
{
    // Different engines are never the same books. Folders are compared after cleanPath, so
    // "a/./b/" matches "a/b". Servers compare hostName, so an empty host equals "localhost".
    if (engine != other.engine)
        return false;
    if (!isServer())
        return QDir::cleanPath(folder) == QDir::cleanPath(other.folder);
    return hostName() == other.hostName() && port == other.port && database == other.database &&
           user == other.user;
}

} // namespace kalmira
