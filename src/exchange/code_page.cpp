#include "exchange/code_page.h"

#include "foundation/error.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace kalmira {
namespace {

// The byte of every character of the first plane, 0 where the code page has
// none (only U+0000 is 0 itself, and that is below 0x80). Read from Qt's own
// converter once; a flat table because an export looks up every letter.
const std::array<char, 0x10000> &byteOf()
{
    static const std::unique_ptr<std::array<char, 0x10000>> table = [] {
        QStringDecoder decoder("windows-1250");
        if (!decoder.isValid())
            throw Error(QStringLiteral("A windows-1250 kódlap nem érhető el ezen a gépen."));
        auto map = std::make_unique<std::array<char, 0x10000>>();
        map->fill(0);
        for (int unit = 0; unit < 0x80; ++unit)
            (*map)[std::size_t(unit)] = char(unit);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QString decoded = decoder.decode(QByteArray(1, char(byte)));
            if (decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter)
                (*map)[decoded[0].unicode()] = char(byte);
        }
        return map;
    }();
    return *table;
}

} // namespace

bool CodePage1250::canEncode(char32_t character)
{
    return character < 0x80 || (character <= 0xFFFF && byteOf()[character] != 0);
}

QByteArray CodePage1250::encode(QStringView text, qint64 *replaced)
{
    QByteArray bytes;
    encodeAppend(text, bytes, replaced);
    return bytes;
}

void CodePage1250::encodeAppend(QStringView text, QByteArray &bytes, qint64 *replaced)
{
    const std::array<char, 0x10000> &table = byteOf();
    const qsizetype from = bytes.size();
    bytes.resize(from + text.size());
    char *out = bytes.data() + from;
    qint64 missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char byte = table[unit];
        if (byte != 0 || unit == 0) {
            *out++ = byte;
            continue;
        }
        // A character beyond the first plane is one "?", not two.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        *out++ = '?';
        ++missing;
    }
    bytes.resize(out - bytes.data());
    if (replaced)
        *replaced += missing;
}

} // namespace kalmira
