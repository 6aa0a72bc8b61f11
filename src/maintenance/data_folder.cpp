/*
 * Turns data-folder text into something the maintenance path box can use. configuredDataFolder
 * reads the configuration to offer a default. existingDataFolder checks typed text against the
 * disk and accepts it only when the database file is present.
 */
#include "maintenance/data_folder.h"

#include "foundation/config.h"
#include "foundation/database.h"
#include "foundation/ini_file.h"
#include "foundation/locations.h"

#include <QDir>
#include <QFileInfo>

namespace kalmira {

QString configuredDataFolder()
{
    // Loaded before reading, so the values come from the file as it is now.
    IniFile ini(locations().IniUtvonal);
    ini.load();
    const BooksLocation books = booksLocationFromIni(ini);
    // Server books are offered as their location text instead of a folder.
    if (books.isServer())
        return books.toText();
    return ini.value(QStringLiteral("Adatbazis"), QStringLiteral("Utvonal"),
                     locations().PrgUtvonal + QStringLiteral("/Data"));
}

std::optional<QString> existingDataFolder(const QString &pathText)
{
    QString folder = QDir::fromNativeSeparators(pathText);
    // A path typed on Windows may end in a backslash even where "\" is no separator.
    if (folder.size() > 1 &&
        (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    // The folder counts only when Database::FileName is a regular file inside it.
    if (!QFileInfo(QDir(folder).filePath(QString::fromLatin1(Database::FileName))).isFile())
        return std::nullopt;
    return folder;
}

} // namespace kalmira
