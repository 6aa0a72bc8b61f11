#pragma once

#include <QByteArray>
#include <QStringView>

namespace kalmira {

// windows-1250, the code page our users' spreadsheets and older mail
// programs read CSV and HTML files in.
class CodePage1250
{
public:
    // The bytes of the text; a character the code page lacks becomes "?",
    // and is counted in *replaced.
    static QByteArray encode(QStringView text, qint64 *replaced = nullptr);
    // The same, added to the end of bytes.
    static void encodeAppend(QStringView text, QByteArray &bytes, qint64 *replaced = nullptr);
    static bool canEncode(char32_t character);
};

} // namespace kalmira
