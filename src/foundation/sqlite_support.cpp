/*
 * Shared SQLite helpers for the storage layer: result codes become Error kinds, identifiers are
 * quoted, and RawConnection opens a file of its own beside the Qt connection. RawConnection
 * registers HU_CI when it opens, because statements that touch indexes declared with that
 * collation fail on a connection lacking it. Each of its failures goes through fail, which turns
 * the engine's message and code into a thrown Error by way of errorOf and kindOf.
 */
#include "foundation/sqlite_support.h"

#include "foundation/hu_collation.h"

#include <QFile>

namespace kalmira::sqlite {

Error::Kind kindOf(int resultCode)
{
    // The mask keeps the primary code of an extended one: SQLITE_IOERR_READ, 266, gives 10,
    // SQLITE_IOERR, and so maps to Io.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    // A conflicting table lock, reported as SQLITE_LOCKED, is told as Busy as well.
    case SQLITE_LOCKED:
        return Error::Kind::Busy;
    case SQLITE_READONLY:
        return Error::Kind::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Error::Kind::CannotOpen;
    case SQLITE_NOTADB:
        return Error::Kind::NotADatabase;
    case SQLITE_CORRUPT:
        return Error::Kind::Corrupt;
    case SQLITE_FULL:
        return Error::Kind::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
        return Error::Kind::Io;
    case SQLITE_CONSTRAINT:
        return Error::Kind::Constraint;
    default:
        return Error::Kind::Other;
    }
}

Error errorOf(int resultCode, const QString &engineText)
{
    return Error::fromStorage(kindOf(resultCode), engineText);
}

QString quoted(const QString &identifier)
{
    // A copy, since replace changes the string in place: a"b becomes "a""b".
    QString text = identifier;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

RawConnection::RawConnection(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // sqlite3_open_v2 can leave a handle even when it fails, so fail reads its message and the
    // destructor still closes it.
    const int rc = sqlite3_open_v2(name.constData(), &m_handle, flags, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!registerHuCollation(m_handle))
        throw Error(QStringLiteral("A HU_CI rendezés nem regisztrálható."));
}

RawConnection::~RawConnection()
{
    sqlite3_close_v2(m_handle);
}

void RawConnection::fail(int resultCode) const
{
    const QString text = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                                  : QString::fromUtf8(sqlite3_errstr(resultCode));
    throw errorOf(resultCode, text);
}

void RawConnection::exec(const QString &sql)
{
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

QStringList RawConnection::lines(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    QStringList rows;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        rows << QString::fromUtf8(text ? text : "");
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        fail(rc);
    return rows;
}

} // namespace kalmira::sqlite
