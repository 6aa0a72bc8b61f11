#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace kalmira::test {

// Every entry of a ZIP file by name, read back through libzip with its
// consistency checks; empty when the file is not a whole ZIP.
QMap<QString, QByteArray> readZip(const QString &path);

} // namespace kalmira::test
