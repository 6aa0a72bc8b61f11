#include "maintenance/maintenance_commands.h"

#include "foundation/database.h"
#include "foundation/presence_mark.h"
#include "foundation/prompt.h"
#include "maintenance/data_folder.h"
#include "maintenance/index_rebuild.h"
#include "maintenance/maintenance_progress.h"
#include "maintenance/version_change.h"

#include <QDir>

#include <optional>

namespace kalmira {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The refusals of one command: another program holds the books, the file is
// damaged, its indexes are damaged (only the version change refuses those).
struct Refusals
{
    QString inUse;
    QString damaged;
    QString indexesDamaged;
};

Refusals karbantartasRefusals(const QString &file)
{
    const QString path = QDir::toNativeSeparators(file);
    return {
        QStringLiteral("A következő file nem törölhető, valószínüleg használatban van:") + kCrLf +
            path,
        QStringLiteral("Az adatbázis sérült, ezért a karbantartás nem indult el:") + kCrLf + path +
            kCrLf + kCrLf + QStringLiteral("Állítsa vissza az adatbázist a legutóbbi archívumból."),
        {},
    };
}

Refusals verziovaltasRefusals(const QString &file)
{
    const QString path = QDir::toNativeSeparators(file);
    return {
        QStringLiteral("Az adatbázist egy másik program használja, ezért a verzióváltás nem "
                       "indult el:") +
            kCrLf + path + kCrLf + kCrLf +
            QStringLiteral("Zárja be a Kalmira programot minden számítógépen, majd próbálja újra."),
        QStringLiteral("Az adatbázis sérült, ezért a verzióváltás nem indult el:") + kCrLf + path +
            kCrLf + kCrLf + QStringLiteral("Állítsa vissza az adatbázist a legutóbbi archívumból."),
        QStringLiteral("Az adatbázis indexei sérültek, ezért a verzióváltás nem indult el:") +
            kCrLf + path + kCrLf + kCrLf +
            QStringLiteral("Futtassa előbb a Karbantartás parancsot, majd ismét a Verzióváltást."),
    };
}

using RefusalsOf = Refusals (*)(const QString &file);

// The data folder typed in the path box, with no running Kalmira marking it;
// none, after telling the user why, when the command cannot go on.
std::optional<QString> usableFolder(const QString &pathText, RefusalsOf refusals)
{
    const std::optional<QString> folder = existingDataFolder(pathText);
    if (!folder) {
        HibaBox(QStringLiteral("Nem létező adatbázis mappa."));
        return std::nullopt;
    }
    if (PresenceMark::folderInUse(*folder)) {
        HibaBox(refusals(QDir(*folder).filePath(QString::fromLatin1(Database::FileName))).inUse);
        return std::nullopt;
    }
    return folder;
}

// Tells the user why the command does not go on; the connection is closed
// and the window shows no progress.
void refuse(Database &db, MaintenanceProgress &progress, const QString &text)
{
    db.close();
    progress.reset();
    HibaBox(text);
}

// Runs what must find the books free; another program holding them past the
// busy time-out is told as the command's in-use refusal. False then.
template <typename Work>
bool whileFree(Database &db, MaintenanceProgress &progress, const QString &inUse, Work work)
{
    try {
        work();
    } catch (const Error &error) {
        if (error.kind() != Error::Kind::Busy)
            throw;
        refuse(db, progress, inUse);
        return false;
    }
    return true;
}

// Opens the folder's database; a file that is no database or is damaged
// beyond opening, or another program holding it, is refused. False then.
bool openDatabase(Database &db, const QString &folder, MaintenanceProgress &progress,
                  RefusalsOf refusals)
{
    try {
        db.open(folder, Database::Missing::Fail);
    } catch (const Error &error) {
        const Refusals texts = refusals(db.filePath());
        if (error.kind() == Error::Kind::Busy)
            refuse(db, progress, texts.inUse);
        else if (error.kind() == Error::Kind::Corrupt || error.kind() == Error::Kind::NotADatabase)
            refuse(db, progress, texts.damaged);
        else
            throw;
        return false;
    }
    return true;
}

QString listed(const QString &lead, const QStringList &names)
{
    return kCrLf + kCrLf + lead + names.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

void Karbantartas(Database &db, const QString &pathText, MaintenanceProgress &progress)
{
    const std::optional<QString> folder = usableFolder(pathText, &karbantartasRefusals);
    if (!folder || !openDatabase(db, *folder, progress, &karbantartasRefusals))
        return;
    const Refusals refusals = karbantartasRefusals(db.filePath());
    const auto keepAlive = [&progress] { progress.keepAlive(); };

    QString report = QStringLiteral("Indexek újraépítése kész.");
    StorageCheck check;
    QString kept;
    progress.setStatus(QStringLiteral("Adatbázis ellenőrzése"));
    if (!whileFree(db, progress, refusals.inUse, [&] {
            Database::ProgressScope watch(db, keepAlive);
            check = db.checkStorage();
        }))
        return;
    if (check.state == StorageCheck::State::Damaged) {
        refuse(db, progress, refusals.damaged);
        return;
    }
    if (check.state == StorageCheck::State::IndexesDamaged) {
        progress.setStatus(QStringLiteral("Sérült indexek javítása"));
        if (!whileFree(db, progress, refusals.inUse, [&] {
                Database::ProgressScope watch(db, keepAlive);
                kept = db.rebuildFromTables();
            }))
            return;
    }

    QStringList created;
    {
        std::optional<Transaction> lock;
        if (!whileFree(db, progress, refusals.inUse, [&] { lock.emplace(db); }))
            return;
        Database::ProgressScope watch(db, keepAlive);
        const QList<const schema::Table *> plan = rebuildPlan();
        progress.setMaximum(int(plan.size()) + 1);
        for (const schema::Table *table : plan) {
            progress.stepIt();
            progress.setStatus(QStringLiteral("Index készítés: ") + table->name);
            // A table that fails is left as it was; the others go on.
            try {
                Transaction step(db);
                if (rebuildTableIndexes(db, *table) == TableRebuild::Created)
                    created << table->name;
                step.commit();
            } catch (const Error &error) {
                HibaBox(QStringLiteral("Ismeretlen hiba: ") + table->name + kCrLf + error.text());
            }
        }
        lock->commit();
        progress.setStatus(QStringLiteral("Adatbázis tömörítése"));
        db.compact();
    }
    db.close();

    if (!created.isEmpty())
        report += listed(QStringLiteral("Létrehozta a hiányzó táblákat: "), created);
    if (check.state == StorageCheck::State::IndexesDamaged) {
        report +=
            check.damagedIndexes.isEmpty()
                ? kCrLf + kCrLf +
                      QStringLiteral("Az adatbázis fel nem használt lapjait rendbe tette.")
                : listed(QStringLiteral("Kijavította a sérült indexeket: "), check.damagedIndexes);
        report += kCrLf + kCrLf +
                  QStringLiteral("A javítás előtti adatbázist megőrizte az adatbázis mappájában "
                                 "ezen a néven: ") +
                  kept + kCrLf + QStringLiteral("Ha minden rendben van, ez a fájl törölhető.");
    }
    UzenetBox(report);
    progress.reset();
}

void Verziovaltas(Database &db, const QString &pathText, MaintenanceProgress &progress)
{
    const std::optional<QString> folder = usableFolder(pathText, &verziovaltasRefusals);
    if (!folder || !openDatabase(db, *folder, progress, &verziovaltasRefusals))
        return;
    const Refusals refusals = verziovaltasRefusals(db.filePath());

    StorageCheck check;
    progress.setStatus(QStringLiteral("Adatbázis ellenőrzése"));
    if (!whileFree(db, progress, refusals.inUse, [&] {
            Database::ProgressScope watch(db, [&progress] { progress.keepAlive(); });
            check = db.checkStorage();
        }))
        return;
    if (check.state != StorageCheck::State::Sound) {
        refuse(db, progress,
               check.state == StorageCheck::State::Damaged ? refusals.damaged
                                                           : refusals.indexesDamaged);
        return;
    }

    QString report;
    {
        std::optional<Transaction> lock;
        if (!whileFree(db, progress, refusals.inUse, [&] { lock.emplace(db); }))
            return;
        const VersionChangeResult result = changeVersion(db, progress);
        lock->commit();
        report = versionChangeReport(result);
    }
    db.close();
    UzenetBox(report);
    progress.reset();
}

} // namespace kalmira
