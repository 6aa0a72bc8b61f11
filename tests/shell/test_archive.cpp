/*
 * Archives the books' data folder into a ZIP. archiveDatabase asks through the prompt where to
 * save, then packs every file of the folder with a copy of the database as kalmira.db. It moves
 * Beall.MentesDatum to the test day only when it returns Done; Cancelled, Failed and NoFolder
 * leave the date alone. writeArchive is the packing step called directly, and
 * removeArchiveLeftovers clears work files an interrupted archive left behind. Beall is global, so
 * each test sets Utvonal and MentesDatum anew, mostly through a Books value.
 */
#include "foundation/beall.h"
#include "foundation/database.h"
#include "shell/archive.h"
#include "support/read_zip.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace kalmira;
using test::readFile;
using test::readZip;
using test::writeFile;

class TestArchive : public QObject
{
    Q_OBJECT

    struct Books
    {
        // Declared before db, so the environment with 2006-05-31 as today exists before the
        // database is built and opened in its data folder.
        test::TestEnv env{QDate(2006, 5, 31)};
        Database db{QStringLiteral("Ostrel")};
        Books()
        {
            Beall.Utvonal = env.dataFolder();
            // An earlier save date, so a test can tell whether archiving moved it to 2006-05-31.
            Beall.MentesDatum = QDate(2006, 5, 1);
            // Missing::Create makes a new database in the empty folder; its single income row lets
            // copies be checked.
            db.open(Beall.Utvonal, Database::Missing::Create);
            db.exec(QStringLiteral(
                "INSERT INTO bevetel (bevetel, leiras, osszeg) VALUES (1, 'Számla', 1000)"));
        }
    };

private slots:
    void archiveHoldsEveryFileOfTheDataFolder()
    {
        Books books;
        writeFile(Beall.Utvonal + QStringLiteral("/jegyzet.txt"), "jegyzet");
        writeFile(Beall.Utvonal + QStringLiteral("/Mellekletek/2006/szamla.pdf"), "%PDF");
        test::ScriptedPrompt prompt;
        // Answers the save question with the path the program itself proposes for the day.
        prompt.answer(proposedArchivePath(QDate(2006, 5, 31)));

        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Done);
        QCOMPARE(prompt.asked().first().kind, Ask::SaveFile);
        QCOMPARE(prompt.asked().first().caption, QStringLiteral("Adatbázis mentése"));
        QCOMPARE(prompt.asked().first().value.toString(),
                 books.env.where().AlapUtvonal + QStringLiteral("/Archiv/20060531.zip"));
        // Only a finished archive moves the save date to the day.
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 31));

        // Nested files keep their relative path inside the ZIP, next to the database entry
        // kalmira.db.
        const auto entries = readZip(proposedArchivePath(QDate(2006, 5, 31)));
        QCOMPARE(entries.keys(),
                 (QStringList{QStringLiteral("Mellekletek/2006/szamla.pdf"),
                              QStringLiteral("jegyzet.txt"), QStringLiteral("kalmira.db")}));
        QCOMPARE(entries.value(QStringLiteral("Mellekletek/2006/szamla.pdf")), QByteArray("%PDF"));

        // The packed database is a complete copy, and the connection goes on working.
        Database copy(QStringLiteral("copy"));
        // Unpacked into a separate folder and opened as a second database, the copy must pass
        // SQLite's integrity check and still hold the row.
        writeFile(books.env.path(QStringLiteral("copy/kalmira.db")),
                  entries.value(QStringLiteral("kalmira.db")));
        copy.open(books.env.path(QStringLiteral("copy")));
        QCOMPARE(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(copy.scalar(QStringLiteral("SELECT leiras FROM bevetel")).toString(),
                 QStringLiteral("Számla"));
        // Writing through the original connection after archiving must still succeed.
        books.db.exec(QStringLiteral("INSERT INTO bevetel (bevetel) VALUES (2)"));
    }

    void anotherProgramsUncommittedWorkStaysOut()
    {
        Books books;
        Database other(QStringLiteral("other"));
        other.open(Beall.Utvonal);
        // other holds an open write transaction with row 99 while the archive is written, and
        // rolls it back afterwards.
        other.begin();
        other.exec(QStringLiteral("INSERT INTO bevetel (bevetel) VALUES (99)"));
        const QString zipPath = books.env.path(QStringLiteral("a.zip"));
        writeArchive(books.db, Beall.Utvonal, zipPath);
        other.rollback();

        const auto entries = readZip(zipPath);
        // No journal file is packed, and the packed database holds only the committed row, a count
        // of 1.
        QVERIFY(!entries.contains(QStringLiteral("kalmira.db-journal")));
        QDir().mkpath(books.env.path(QStringLiteral("copy")));
        writeFile(books.env.path(QStringLiteral("copy/kalmira.db")),
                  entries.value(QStringLiteral("kalmira.db")));
        Database copy(QStringLiteral("copy"));
        copy.open(books.env.path(QStringLiteral("copy")));
        QCOMPARE(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM bevetel")).toInt(), 1);
    }

    void archivingTwiceOnOneDayReplacesTheFirst()
    {
        Books books;
        const QString target = proposedArchivePath(QDate(2006, 5, 31));
        test::ScriptedPrompt prompt;
        // Both save questions get the same target; the second archive overwrites the first and so
        // includes uj.txt, written in between.
        prompt.answer(target).answer(target);
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Done);
        writeFile(Beall.Utvonal + QStringLiteral("/uj.txt"), "uj");
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Done);
        QCOMPARE(prompt.asked().at(0).value, prompt.asked().at(1).value);
        QVERIFY(readZip(target).contains(QStringLiteral("uj.txt")));
    }

    void cancelChangesNothing()
    {
        Books books;
        test::ScriptedPrompt prompt;
        prompt.cancel();
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Cancelled);
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 1));
        // Nothing is written to the archive folder, and the date stays at 2006-05-01.
        QVERIFY(QDir(books.env.where().archiveFolder()).isEmpty());
    }

    void failureLeavesNoZipAndKeepsTheDate()
    {
        Books books;
        const QString target = proposedArchivePath(QDate(2006, 5, 31));
        // A file that vanishes between listing and packing: a dangling link.
        QVERIFY(QFile::link(books.env.path(QStringLiteral("eltunt.txt")),
                            Beall.Utvonal + QStringLiteral("/eltunt.txt")));
        test::ScriptedPrompt prompt;
        prompt.answer(target);
        // The dangling link makes packing fail after the target is chosen. The message must start
        // with the fixed heading and CRLF, and neither an archive nor a hidden work file may
        // remain in the archive folder.
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Failed);
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 1));
        QCOMPARE(prompt.asked().last().kind, Ask::Hiba);
        QVERIFY(
            prompt.asked().last().text.startsWith(QStringLiteral("Hiba az archiválás közben\r\n")));
        QVERIFY(QDir(books.env.where().archiveFolder())
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());

        // An earlier archive of the day survives a failed one.
        QFile::remove(Beall.Utvonal + QStringLiteral("/eltunt.txt"));
        // With the link gone the archive succeeds; the link is then made again so the third
        // attempt fails over an existing ZIP of the same name.
        prompt.answer(target);
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Done);
        QVERIFY(QFile::link(books.env.path(QStringLiteral("eltunt.txt")),
                            Beall.Utvonal + QStringLiteral("/eltunt.txt")));
        prompt.answer(target);
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Failed);
        // The failed attempt must leave the earlier ZIP in place with its database.
        QVERIFY(readZip(target).contains(QStringLiteral("kalmira.db")));
    }

    // Nothing to archive is said so, and the reminder stays due.
    void folderWithoutTheDatabaseWritesNoArchive()
    {
        test::TestEnv env(QDate(2006, 5, 31));
        // A data folder holding only another file and no kalmira.db; db is never opened.
        Beall.Utvonal = env.path(QStringLiteral("konyvek"));
        Beall.MentesDatum = QDate(2006, 5, 1);
        writeFile(Beall.Utvonal + QStringLiteral("/jegyzet.txt"), "jegyzet");
        Database db(QStringLiteral("Ostrel"));
        test::ScriptedPrompt prompt;
        prompt.answer(proposedArchivePath(QDate(2006, 5, 31)));
        // The message ends with the folder in native separators, and neither the date nor the
        // archive folder changes.
        QCOMPARE(archiveDatabase(db), ArchiveOutcome::Failed);
        QCOMPARE(prompt.asked().last().kind, Ask::Hiba);
        QCOMPARE(prompt.asked().last().text,
                 QStringLiteral("Hiba az archiválás közben\r\nAz adatbázis mappájában nincs "
                                "adatbázis (kalmira.db), ezért nincs mit archiválni:\r\n") +
                     QDir::toNativeSeparators(Beall.Utvonal));
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 1));
        QVERIFY(QDir(env.where().archiveFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The snapshot and the ZIP in progress are written beside the archive,
    // not in the temporary folder; what a killed archive left there goes at
    // the next start, unless its program still runs.
    void workFilesStayBesideTheArchive()
    {
        Books books;
        // TMPDIR is pointed at a folder that does not exist, so work files placed in the temporary
        // folder could not be written; it is restored right after.
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", books.env.path(QStringLiteral("nincs-ilyen")).toUtf8());
        const QString target = books.env.path(QStringLiteral("mentes/a.zip"));
        QDir().mkpath(books.env.path(QStringLiteral("mentes")));
        writeArchive(books.db, Beall.Utvonal, target);
        qputenv("TMPDIR", tmp);
        QCOMPARE(
            QDir(books.env.path(QStringLiteral("mentes"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("a.zip")});

        // Looks for a process number with no /proc entry, starting at 4000000, so leftovers named
        // with it belong to no running program.
        qint64 gone = 4000000;
        while (QFile::exists(QStringLiteral("/proc/%1").arg(gone)))
            ++gone;
        const QString folder = books.env.path(QStringLiteral("mentes"));
        const QStringList left{QStringLiteral("~kalmira-archiv-%1.db").arg(gone),
                               QStringLiteral("~kalmira-archiv-%1.zip").arg(gone),
                               QStringLiteral("~kalmira-archiv-%1.zip.Xy12Ab").arg(gone)};
        // Kept: the leftover of process 1, which is running; the finished archive; and a name
        // without the leading tilde.
        const QStringList kept{QStringLiteral("~kalmira-archiv-1.db"), QStringLiteral("a.zip"),
                               QStringLiteral("kalmira-archiv-5.zip")};
        for (const QString &name : left + kept)
            writeFile(folder + QLatin1Char('/') + name, "x");
        removeArchiveLeftovers(folder);
        QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QStringList expected = kept;
        after.sort();
        expected.sort();
        QCOMPARE(after, expected);
    }

    void archiveFolderThatCannotBeMade()
    {
        Books books;
        // A plain file in place of the archive folder keeps the folder from being made.
        writeFile(books.env.where().archiveFolder(), "egy fájl a mappa helyén");
        test::ScriptedPrompt prompt;
        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::NoFolder);
        // The only question is an application error: no save question is asked, and the date
        // stays.
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().first().kind, Ask::AppError);
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 1));
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
