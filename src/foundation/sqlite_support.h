#pragma once

// What the storage layer's files share about the engine under it. Nothing
// outside src/foundation includes this.

#include "foundation/error.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace kalmira::sqlite {

// The kind of failure an engine result code stands for.
Error::Kind kindOf(int resultCode);

// A storage failure of the engine's result code with its own text.
Error errorOf(int resultCode, const QString &engineText);

// "name" with embedded quotes doubled, for an identifier in SQL text.
QString quoted(const QString &identifier);

// A connection of its own to a file, beside the program's connection: for
// laying down or checking a file the program's connection does not hold.
class RawConnection
{
public:
    // Opens path for reading and writing, creating it when create is true,
    // with the Hungarian collation registered. Throws Error.
    RawConnection(const QString &path, bool create);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    sqlite3 *handle() const { return m_handle; }
    void exec(const QString &sql);
    // The rows of a one-column statement, as text.
    QStringList lines(const QString &sql);
    [[noreturn]] void fail(int resultCode) const;

private:
    sqlite3 *m_handle = nullptr;
};

} // namespace kalmira::sqlite
