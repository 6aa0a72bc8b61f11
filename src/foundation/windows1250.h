#pragma once

#include <QByteArray>
#include <QStringView>

#include <functional>
#include <optional>

namespace kalmira {

// The 8-bit code page our users' spreadsheets and older mail programs read
// (Central European Windows). Its lower half is ASCII.

// The byte of a character in the code page, or nothing when the page lacks it.
std::optional<char> windows1250Byte(char32_t character);

// The text in the code page; each character the page lacks is written as
// what `outside` makes of it (a numeric reference in HTML, "?" in a CSV file).
QByteArray toWindows1250(QStringView text, const std::function<QByteArray(char32_t)> &outside);
// The same, added to the end of bytes.
void appendWindows1250(QStringView text, QByteArray &bytes,
                       const std::function<QByteArray(char32_t)> &outside);

} // namespace kalmira
