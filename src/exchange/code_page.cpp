#include "exchange/code_page.h"

#include "foundation/error.h"

#include <QHash>
#include <QStringDecoder>

namespace kalmira {
namespace {

// The upper half of the code page, read from Qt's own converter once.
const QHash<char16_t, char> &upperHalf()
{
    static const QHash<char16_t, char> table = [] {
        QStringDecoder decoder("windows-1250");
        if (!decoder.isValid())
            throw Error(QStringLiteral("A windows-1250 kódlap nem érhető el ezen a gépen."));
        QHash<char16_t, char> map;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QString decoded = decoder.decode(QByteArray(1, char(byte)));
            if (decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter)
                map.insert(decoded[0].unicode(), char(byte));
        }
        return map;
    }();
    return table;
}

} // namespace

bool CodePage1250::canEncode(char32_t character)
{
    return character < 0x80 || (character <= 0xFFFF && upperHalf().contains(char16_t(character)));
}

QByteArray CodePage1250::encode(QStringView text, qint64 *replaced)
{
    const QHash<char16_t, char> &table = upperHalf();
    QByteArray bytes;
    bytes.reserve(text.size());
    qint64 missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes += char(unit);
            continue;
        }
        const auto found = table.constFind(unit);
        if (found != table.cend()) {
            bytes += *found;
            continue;
        }
        // A character beyond the first plane is one "?", not two.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += '?';
        ++missing;
    }
    if (replaced)
        *replaced += missing;
    return bytes;
}

} // namespace kalmira
