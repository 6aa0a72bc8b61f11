#include "shell/archive.h"

#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/config.h"
#include "foundation/database.h"
#include "foundation/locations.h"
#include "foundation/presence_mark.h"
#include "foundation/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

#include <cerrno>
#include <filesystem>

#include <signal.h>

namespace kalmira {
namespace {

const QString kDatabaseFile = QString::fromLatin1(Database::FileName);

// Work files of an archive in progress live beside the archive, named after
// the process that writes them: "~kalmira-archiv-<pid>.db" (the snapshot;
// on a server "~kalmira-archiv-<pid>.dump", the dump),
// "~kalmira-archiv-<pid>.zip" and the ZIP library's "<that>.XXXXXX".
QString workFilePath(const QString &folder, const QString &suffix)
{
    return QDir(folder).filePath(
        QStringLiteral("~kalmira-archiv-%1%2").arg(QCoreApplication::applicationPid()).arg(suffix));
}

// Another process of that number runs now; this one is not archiving while
// it looks for leftovers.
bool anotherProcessRuns(qint64 pid)
{
    if (pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Removes the listed files when it goes, whatever way the archive ends.
class WorkFiles
{
public:
    explicit WorkFiles(QStringList paths) : m_paths(std::move(paths)) {}
    ~WorkFiles()
    {
        for (const QString &path : m_paths)
            QFile::remove(path);
    }
    WorkFiles(const WorkFiles &) = delete;
    WorkFiles &operator=(const WorkFiles &) = delete;

private:
    QStringList m_paths;
};

class ZipWriter
{
public:
    explicit ZipWriter(const QString &path)
    {
        int error = 0;
        m_zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!m_zip) {
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            const QString text = QString::fromUtf8(zip_error_strerror(&details));
            zip_error_fini(&details);
            throw Error(text);
        }
    }
    ~ZipWriter()
    {
        if (m_zip)
            zip_discard(m_zip); // never closed: nothing is written
    }
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    void addFile(const QString &sourcePath, const QString &entryName)
    {
        zip_source_t *source = zip_source_file(m_zip, sourcePath.toUtf8().constData(), 0, -1);
        if (!source)
            fail(entryName);
        const zip_int64_t index = zip_file_add(m_zip, entryName.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            fail(entryName);
        }
        zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }

    // Files are read here; libzip writes a temporary file and renames it.
    void close()
    {
        if (zip_close(m_zip) != 0)
            fail({});
        m_zip = nullptr;
    }

private:
    [[noreturn]] void fail(const QString &entryName)
    {
        QString text = QString::fromUtf8(zip_strerror(m_zip));
        if (!entryName.isEmpty())
            text = entryName + QStringLiteral(": ") + text;
        throw Error(text);
    }

    zip_t *m_zip = nullptr;
};

// The complete archive takes its name, replacing an earlier one of that name.
void placeArchive(const QString &partial, const QString &zipPath)
{
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                            QFile::encodeName(zipPath).toStdString(), failed);
    if (failed)
        throw Error(
            QStringLiteral("Az archívum nem írható ide: %1\r\n%2")
                .arg(QDir::toNativeSeparators(zipPath), QString::fromLocal8Bit(failed.message())));
}

} // namespace

bool isTransientDataFile(const QString &relativePath)
{
    return relativePath == kDatabaseFile + QStringLiteral("-journal") ||
           PresenceMark::isMarkFile(relativePath) || Database::isWorkFile(relativePath);
}

void removeArchiveLeftovers(const QString &folder)
{
    static const QRegularExpression leftover(QStringLiteral("^~kalmira-archiv-(\\d+)\\."));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = leftover.match(name);
        // A running program's archive in progress is left alone.
        if (match.hasMatch() && !anotherProcessRuns(match.captured(1).toLongLong()))
            QFile::remove(dir.filePath(name));
    }
}

namespace {

// Books on a server: the server's dump of them, the settings file that says
// where they are (host, port, database, user; never a password) and the
// files of the data folder, when it still holds any. A kalmira.db left
// there is not the books and stays out, so a restore cannot take it for them.
void writeServerArchive(Database &db, const QString &dataFolder, const QString &zipPath)
{
    if (!db.isOpen())
        throw Error(QStringLiteral("A könyvek az adatbázis-kiszolgálón vannak, de nincsenek "
                                   "megnyitva, ezért nincs mit archiválni:\r\n%1")
                        .arg(booksLocation().describe()));
    const QString beside = QFileInfo(zipPath).absolutePath();
    const QString dump = workFilePath(beside, QStringLiteral(".dump"));
    const QString partial = workFilePath(beside, QStringLiteral(".zip"));
    WorkFiles workFiles{{dump, partial}};
    // The dump first: a failing pg_dump ends the archive before any ZIP exists.
    db.backupTo(dump);
    ZipWriter zip(partial);
    zip.addFile(dump, db.backupName());
    const QString settings = locations().IniUtvonal;
    if (!settings.isEmpty() && QFileInfo(settings).isFile())
        zip.addFile(settings, QFileInfo(settings).fileName());
    const QDir folder(dataFolder);
    if (!dataFolder.isEmpty() && folder.exists()) {
        QDirIterator files(dataFolder, QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString entry = folder.relativeFilePath(path);
            if (!isTransientDataFile(entry) && entry != kDatabaseFile)
                zip.addFile(path, entry);
        }
    }
    zip.close();
    placeArchive(partial, zipPath);
}

} // namespace

void writeArchive(Database &db, const QString &dataFolder, const QString &zipPath)
{
    if (db.isOpen() ? db.where().isServer() : booksLocation().isServer()) {
        writeServerArchive(db, dataFolder, zipPath);
        return;
    }
    const QDir folder(dataFolder);
    if (!folder.exists())
        throw Error(QStringLiteral("Nem létező adatbázis mappa: %1")
                        .arg(QDir::toNativeSeparators(dataFolder)));
    if (!QFileInfo(folder.filePath(kDatabaseFile)).isFile())
        throw Error(QStringLiteral("Az adatbázis mappájában nincs adatbázis (%1), ezért nincs mit "
                                   "archiválni:\r\n%2")
                        .arg(kDatabaseFile, QDir::toNativeSeparators(dataFolder)));
    const bool snapshot =
        db.isOpen() && QFileInfo(db.filePath()).canonicalFilePath() ==
                           QFileInfo(folder.filePath(kDatabaseFile)).canonicalFilePath();
    // The archive is written under a name of its own beside its place and
    // takes the chosen name only when complete.
    const QString beside = QFileInfo(zipPath).absolutePath();
    const QString copy = workFilePath(beside, QStringLiteral(".db"));
    const QString partial = workFilePath(beside, QStringLiteral(".zip"));
    WorkFiles workFiles{{copy, partial}};
    ZipWriter zip(partial);
    QDirIterator files(dataFolder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString entry = folder.relativeFilePath(path);
        if (isTransientDataFile(entry))
            continue;
        if (snapshot && entry == kDatabaseFile) {
            db.backupTo(copy);
            zip.addFile(copy, entry);
        } else {
            zip.addFile(path, entry);
        }
    }
    zip.close();
    placeArchive(partial, zipPath);
}

QString proposedArchivePath(QDate day)
{
    return locations().archiveFolder() + QLatin1Char('/') +
           day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip");
}

ArchiveOutcome archiveDatabase(Database &db)
{
    const QString folder = locations().archiveFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        ErrorBox(
            QStringLiteral("Nem hozható létre a mappa: %1").arg(QDir::toNativeSeparators(folder)));
        return ArchiveOutcome::NoFolder;
    }
    const QDate today = Clock::today();
    const auto target = SaveFileName(QStringLiteral("Adatbázis mentése"),
                                     QStringLiteral("ZIP archívumok (*.zip)|*.zip"),
                                     QStringLiteral("zip"), proposedArchivePath(today));
    if (!target)
        return ArchiveOutcome::Cancelled;
    try {
        writeArchive(db, Beall.Utvonal, *target);
    } catch (const Error &error) {
        HibaBox(QStringLiteral("Hiba az archiválás közben\r\n") + error.text());
        return ArchiveOutcome::Failed;
    }
    Beall.MentesDatum = today;
    return ArchiveOutcome::Done;
}

} // namespace kalmira
