#pragma once

#include <QString>

namespace kalmira {

// The storage engine that holds a firm's books.
enum class Engine
{
    SQLite,     // kalmira.db in a data folder: one computer, or a few on a share
    PostgreSQL, // a database on a server: an office with several workstations
};

// Where a firm's books are: a data folder, or a database on a server. The
// password is never written anywhere: it comes from libpq's own password
// file (~/.pgpass), PGPASSWORD, or the user, and lives only in memory.
struct BooksLocation
{
    static constexpr int DefaultPort = 5432;

    Engine engine = Engine::SQLite;
    QString folder; // SQLite: the data folder
    QString host;   // PostgreSQL: host name, address, or the folder of a Unix socket
    int port = DefaultPort;
    QString database;
    QString user;
    QString password; // in memory only; empty lets libpq find one itself

    static BooksLocation inFolder(const QString &folder);
    static BooksLocation onServer(const QString &host, int port, const QString &database,
                                  const QString &user);

    bool isServer() const { return engine == Engine::PostgreSQL; }
    // For messages: the folder, or "database (user@host:port)".
    QString describe() const;
    // The host as the user knows it: "localhost" for an empty host.
    QString hostName() const;

    // The text of the maintenance tool's path box: the folder, or a libpq
    // connection URI "postgresql://user@host:port/database" (no password).
    QString toText() const;
    // Reads such a text; anything that does not begin with "postgresql://" or
    // "postgres://" is a folder. False for a server address it cannot read.
    static bool fromText(const QString &text, BooksLocation &location);

    // The same books (the password aside).
    bool sameBooks(const BooksLocation &other) const;
};

} // namespace kalmira
