#pragma once

#include <QByteArray>
#include <QStringView>

namespace kalmira {

// windows-1250 for delimited files: a character the code page lacks becomes
// "?" (the HTML page writes a reference instead, foundation/windows1250.h).
class CodePage1250
{
public:
    // The bytes of the text; each character replaced is counted in *replaced.
    static QByteArray encode(QStringView text, qint64 *replaced = nullptr);
    // The same, added to the end of bytes.
    static void encodeAppend(QStringView text, QByteArray &bytes, qint64 *replaced = nullptr);
};

} // namespace kalmira
