/*
 * Bridges Qt strings to the plain comparison: huCompare encodes both sides to UTF-8 for
 * huCompareUtf8, and registration installs huCollate under the shared name.
 */
#include "foundation/hu_collation.h"

#include <QString>

#include <sqlite3.h>

namespace kalmira {

int huCompare(QStringView a, QStringView b)
{
    const QByteArray utf8A = a.toUtf8(), utf8B = b.toUtf8();
    return huCompareUtf8(utf8A.constData(), int(utf8A.size()), utf8B.constData(),
                         int(utf8B.size()));
}

bool registerHuCollation(sqlite3 *handle)
{
    // No user data and no destructor are passed, and any result other than SQLITE_OK counts as
    // failure.
    return sqlite3_create_collation_v2(handle, kHuCollationName, SQLITE_UTF8, nullptr, huCollate,
                                       nullptr) == SQLITE_OK;
}

} // namespace kalmira
