/*
 * Carries out the three maintenance commands, Karbantartas, Verziovaltas and Athelyezes, on the
 * books named in the path box. Each starts with openUsableBooks, which parses the text, checks a
 * folder's presence mark or a server's, and opens the books. It turns Busy, Corrupt or
 * NotADatabase into the command's own refusal from its Refusals function. Work that needs the
 * books free runs inside whileFree, which turns a Busy error into the in-use refusal. Each command
 * holds a Transaction over its main work, then closes the connection and resets progress.
 */
#include "maintenance/maintenance_commands.h"

#include "foundation/database.h"
#include "foundation/presence_mark.h"
#include "foundation/prompt.h"
#include "foundation/server_password.h"
#include "maintenance/books_move.h"
#include "maintenance/data_folder.h"
#include "maintenance/index_rebuild.h"
#include "maintenance/maintenance_progress.h"
#include "maintenance/version_change.h"

#include <QDir>

#include <optional>

namespace kalmira {
namespace {

// Message lines are joined with CRLF throughout.
const QString kCrLf = QStringLiteral("\r\n");

// The refusals of one command: another program holds the books, the file is
// damaged, its indexes are damaged (only the version change refuses those).
struct Refusals
{
    QString inUse;
    QString damaged;
    QString indexesDamaged;
};

// "What happened:", the books' place on a line of its own, then what to do.
QString refusal(const QString &what, const QString &path, const QString &advice = {})
{
    // With advice, the text is "X:\r\nP\r\n\r\nY"; without it, just "X:\r\nP".
    QString text = what + QLatin1Char(':') + kCrLf + path;
    if (!advice.isEmpty())
        text += kCrLf + kCrLf + advice;
    return text;
}

const QString kRestore = QStringLiteral("Állítsa vissza az adatbázist a legutóbbi archívumból.");
const QString kCloseEverywhere =
    QStringLiteral("Zárja be a Kalmira programot minden számítógépen, majd próbálja újra.");

// Leaves indexesDamaged empty; this command repairs damaged indexes itself.
Refusals karbantartasRefusals(const QString &file)
{
    // Native separators, so on Windows the path shows with backslashes.
    const QString path = QDir::toNativeSeparators(file);
    return {
        refusal(QStringLiteral("A következő file nem törölhető, valószínüleg használatban van"),
                path),
        refusal(QStringLiteral("Az adatbázis sérült, ezért a karbantartás nem indult el"), path,
                kRestore),
        {},
    };
}

// The only command that fills all three; damaged indexes send the user to Karbantartas first.
Refusals verziovaltasRefusals(const QString &file)
{
    const QString path = QDir::toNativeSeparators(file);
    return {
        refusal(
            QStringLiteral("Az adatbázist egy másik program használja, ezért a verzióváltás nem "
                           "indult el"),
            path, kCloseEverywhere),
        refusal(QStringLiteral("Az adatbázis sérült, ezért a verzióváltás nem indult el"), path,
                kRestore),
        refusal(
            QStringLiteral("Az adatbázis indexei sérültek, ezért a verzióváltás nem indult el"),
            path,
            QStringLiteral("Futtassa előbb a Karbantartás parancsot, majd ismét a Verzióváltást.")),
    };
}

// Damage sends the user to Karbantartas; there is no index refusal.
Refusals athelyezesRefusals(const QString &file)
{
    const QString path = QDir::toNativeSeparators(file);
    return {
        refusal(QStringLiteral("Az adatbázist egy másik program használja, ezért az áthelyezés nem "
                               "indult el"),
                path, kCloseEverywhere),
        refusal(QStringLiteral("Az adatbázis sérült, ezért az áthelyezés nem indult el"), path,
                QStringLiteral("Futtassa előbb a Karbantartás parancsot.")),
        {},
    };
}

using RefusalsOf = Refusals (*)(const QString &file);

// Tells the user why the command does not go on; the connection is closed
// and the window shows no progress.
void refuse(Database &db, MaintenanceProgress &progress, const QString &text)
{
    // The connection is closed before the modal message box, so the books are not held while the
    // user reads it.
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
        // Only a Busy error becomes the refusal; any other Error is rethrown unchanged.
        work();
    } catch (const Error &error) {
        if (error.kind() != Error::Kind::Busy)
            throw;
        refuse(db, progress, inUse);
        return false;
    }
    return true;
}

// Opens the books the path box names, a data folder or a server database
// ("postgresql://user@host/database"), with no running Kalmira marking
// them; false, after telling the user why, when the command cannot go on.
// A file that is no database or is damaged beyond opening, or another
// program holding it, is refused. On a server the tool then holds the books
// to itself until it closes them, so no Kalmira starts meanwhile.
bool openUsableBooks(Database &db, const QString &pathText, MaintenanceProgress &progress,
                     RefusalsOf refusals)
{
    BooksLocation where;
    // Text that fromText cannot read is refused before anything is opened.
    if (!BooksLocation::fromText(pathText, where)) {
        HibaBox(QStringLiteral("Nem értelmezhető adatbázis-kiszolgáló cím. A helyes alak: "
                               "postgresql://felhasználó@kiszolgáló:port/adatbázis"));
        return false;
    }
    if (!where.isServer()) {
        // Folder text must name an existing folder that holds the database file.
        const std::optional<QString> folder = existingDataFolder(pathText);
        if (!folder) {
            HibaBox(QStringLiteral("Nem létező adatbázis mappa."));
            return false;
        }
        // The presence mark is checked before opening, so a folder marked in use is not opened at
        // all.
        if (PresenceMark::folderInUse(*folder)) {
            HibaBox(
                refusals(QDir(*folder).filePath(QString::fromLatin1(Database::FileName))).inUse);
            return false;
        }
        where = BooksLocation::inFolder(*folder);
    }
    try {
        openAskingPassword(db, where, Database::Missing::Fail);
    } catch (const Error &error) {
        // The refusal names the server's description, or for a folder the opened file's path.
        const Refusals texts = refusals(where.isServer() ? where.describe() : db.filePath());
        if (error.kind() == Error::Kind::Busy)
            refuse(db, progress, texts.inUse);
        else if (error.kind() == Error::Kind::Corrupt || error.kind() == Error::Kind::NotADatabase)
            refuse(db, progress, texts.damaged);
        else
            throw;
        return false;
    }
    // On a server, presence is checked only after opening, through the connection itself.
    if (where.isServer() && PresenceMark::booksInUse(db)) {
        refuse(db, progress, refusals(db.describe()).inUse);
        return false;
    }
    return true;
}

QString listed(const QString &lead, const QStringList &names)
{
    // listed("L: ", {"a", "b"}) gives "\r\n\r\nL: a, b.".
    return kCrLf + kCrLf + lead + names.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

void Karbantartas(Database &db, const QString &pathText, MaintenanceProgress &progress)
{
    if (!openUsableBooks(db, pathText, progress, &karbantartasRefusals))
        return;
    // The refusals are built again, naming the opened books rather than the typed text.
    const Refusals refusals = karbantartasRefusals(db.describe());
    const auto keepAlive = [&progress] { progress.keepAlive(); };

    QString report = QStringLiteral("Indexek újraépítése kész.");
    // check and kept live outside the lambdas that fill them, so the report can use them.
    StorageCheck check;
    QString kept;
    progress.setStatus(QStringLiteral("Adatbázis ellenőrzése"));
    if (!whileFree(db, progress, refusals.inUse, [&] {
            Database::ProgressScope watch(db, keepAlive);
            check = db.checkStorage();
        }))
        return;
    // Damaged storage stops the command before anything is written.
    if (check.state == StorageCheck::State::Damaged) {
        refuse(db, progress, refusals.damaged);
        return;
    }
    // Damaged indexes are repaired from the tables before the per-table rebuild. kept receives the
    // name of the file saved in the books' folder, or stays empty when there is none.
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
        // The outer transaction is taken through whileFree, so busy books are refused before any
        // table is touched; each table's Transaction nests inside it.
        if (!whileFree(db, progress, refusals.inUse, [&] { lock.emplace(db); }))
            return;
        Database::ProgressScope watch(db, keepAlive);
        const QList<const schema::Table *> plan = rebuildPlan();
        // The maximum is one more than the number of tables: 12 tables give 13, with one step
        // taken as each table starts.
        progress.setMaximum(int(plan.size()) + 1);
        for (const schema::Table *table : plan) {
            progress.stepIt();
            progress.setStatus(QStringLiteral("Index készítés: ") + table->name);
            // A table that fails is left as it was; the others go on.
            try {
                // A failing table raises its own message box and the loop goes on, so several
                // tables can each report.
                Transaction step(db);
                if (rebuildTableIndexes(db, *table) == TableRebuild::Created)
                    created << table->name;
                step.commit();
            } catch (const Error &error) {
                HibaBox(QStringLiteral("Ismeretlen hiba: ") + table->name + kCrLf + error.text());
            }
        }
        // Committed only after every table was tried; the compaction that follows still runs
        // inside the block.
        lock->commit();
        progress.setStatus(QStringLiteral("Adatbázis tömörítése"));
        db.compact();
    }
    // Closed before the report box, as in refuse.
    db.close();

    if (!created.isEmpty())
        report += listed(QStringLiteral("Létrehozta a hiányzó táblákat: "), created);
    // When indexes were damaged but none is named, the report says unused pages were put in order
    // instead.
    if (check.state == StorageCheck::State::IndexesDamaged) {
        report +=
            check.damagedIndexes.isEmpty()
                ? kCrLf + kCrLf +
                      QStringLiteral("Az adatbázis fel nem használt lapjait rendbe tette.")
                : listed(QStringLiteral("Kijavította a sérült indexeket: "), check.damagedIndexes);
        if (!kept.isEmpty())
            report +=
                kCrLf + kCrLf +
                QStringLiteral("A javítás előtti adatbázist megőrizte az adatbázis mappájában "
                               "ezen a néven: ") +
                kept + kCrLf + QStringLiteral("Ha minden rendben van, ez a fájl törölhető.");
    }
    UzenetBox(report);
    progress.reset();
}

void Verziovaltas(Database &db, const QString &pathText, MaintenanceProgress &progress)
{
    if (!openUsableBooks(db, pathText, progress, &verziovaltasRefusals))
        return;
    const Refusals refusals = verziovaltasRefusals(db.describe());

    StorageCheck check;
    progress.setStatus(QStringLiteral("Adatbázis ellenőrzése"));
    if (!whileFree(db, progress, refusals.inUse, [&] {
            Database::ProgressScope watch(db, [&progress] { progress.keepAlive(); });
            check = db.checkStorage();
        }))
        return;
    // Unlike maintenance, anything other than Sound stops the version change; damaged indexes get
    // their own refusal.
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
        // changeVersion runs inside the held transaction; its result becomes text only after the
        // commit.
        const VersionChangeResult result = changeVersion(db, progress);
        lock->commit();
        report = versionChangeReport(result);
    }
    db.close();
    UzenetBox(report);
    progress.reset();
}

void Athelyezes(Database &db, const QString &pathText, MaintenanceProgress &progress)
{
    QString targetText;
    // Cancel or blank input ends the command silently, before the books are opened.
    if (!InputMaszk(QStringLiteral("Könyvek áthelyezése"),
                    QStringLiteral("Az új hely (üres adatbázis mappa, vagy üres adatbázis a "
                                   "kiszolgálón: postgresql://felhasználó@kiszolgáló:port/"
                                   "adatbázis):"),
                    QString(), targetText) ||
        targetText.trimmed().isEmpty())
        return;
    BooksLocation target;
    // The target text is parsed before the source is opened, so a bad address opens nothing.
    if (!BooksLocation::fromText(targetText, target)) {
        HibaBox(QStringLiteral("Nem értelmezhető adatbázis-kiszolgáló cím. A helyes alak: "
                               "postgresql://felhasználó@kiszolgáló:port/adatbázis"));
        return;
    }
    if (!openUsableBooks(db, pathText, progress, &athelyezesRefusals))
        return;
    // Compared after opening, since db.where() is known only then; the connection is closed by
    // refuse.
    if (target.sameBooks(db.where())) {
        refuse(db, progress, QStringLiteral("Az új hely ugyanaz, mint a régi."));
        return;
    }
    const Refusals refusals = athelyezesRefusals(db.describe());
    MoveOutcome outcome = MoveOutcome::Moved;
    {
        // The write lock keeps every other program from changing the books
        // while they are copied; nothing is written here.
        std::optional<Transaction> lock;
        // This lock is never committed; it ends with the block, after the copy.
        if (!whileFree(db, progress, refusals.inUse, [&] { lock.emplace(db); }))
            return;
        // A separate named connection for the target, living only as long as the block.
        Database there(QStringLiteral("Athelyezes"));
        outcome = moveBooks(db, target, there, progress);
    }
    // The source is closed and progress is reset before either message.
    db.close();
    progress.reset();
    // A target that already holds books is reported by its description, with the source already
    // closed.
    if (outcome == MoveOutcome::TargetHoldsBooks) {
        HibaBox(QStringLiteral("Az új helyen már vannak könyvek, ezért az áthelyezés nem indult "
                               "el:") +
                kCrLf + target.describe());
        return;
    }
    UzenetBox(QStringLiteral("A könyvek áthelyezése kész, a sorok száma és az összegek "
                             "egyeznek:") +
              kCrLf + target.describe() + kCrLf + kCrLf +
              QStringLiteral("A Kalmira programban a Beállítások között adja meg az új helyet "
                             "(adatbázis elérési útvonala)."));
}

} // namespace kalmira
