/*
 * Encodes text as windows-1250 for delimited files, writing "?" for each missing character and
 * counting them.
 */
#include "exchange/code_page.h"

#include "foundation/windows1250.h"

namespace kalmira {

QByteArray CodePage1250::encode(QStringView text, qint64 *replaced)
{
    QByteArray bytes;
    encodeAppend(text, bytes, replaced);
    return bytes;
}

void CodePage1250::encodeAppend(QStringView text, QByteArray &bytes, qint64 *replaced)
{
    qint64 missing = 0;
    appendWindows1250(text, bytes, [&missing](char32_t) {
        ++missing;
        return QByteArrayLiteral("?");
    });
    // The count is added, not assigned, so the caller initialises it and can total several calls.
    if (replaced)
        *replaced += missing;
}

} // namespace kalmira
