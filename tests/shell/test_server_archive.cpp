// Archiving books kept on a PostgreSQL server: the server's dump goes into
// the dated ZIP. Only the run test_server_archive_pg has a server.
#include "foundation/beall.h"
#include "foundation/database.h"
#include "shell/archive.h"
#include "support/read_zip.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;
using test::readFile;
using test::readZip;
using test::writeFile;

namespace {

// An executable shell script at path; $file is where pg_dump was told to write.
void writeScript(const QString &path, const QByteArray &body)
{
    // The shell loop scans every argument and keeps the value after --file= in $file, so each
    // script body can write its dump exactly where the archiver asked; with several --file=
    // arguments the last one wins.
    writeFile(path,
              "#!/bin/sh\nfor a; do case $a in --file=*) file=${a#--file=};; esac; done\n" + body);
    // The owner's execute bit is added to the bits already set, so a QProcess lookup on PATH finds
    // the script and starts it as a program.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// Sets PATH for as long as it lives.
class SearchPath
{
public:
    // The old PATH is read before the new one is written, so the destructor can put it back even
    // when a check in the scope fails and returns early.
    explicit SearchPath(const QString &path) : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", path.toLocal8Bit());
    }
    // The copy constructor and assignment are deleted below, so only one object restores a given
    // previous PATH.
    ~SearchPath() { qputenv("PATH", m_previous); }
    SearchPath(const SearchPath &) = delete;
    SearchPath &operator=(const SearchPath &) = delete;

private:
    QByteArray m_previous;
};

// Server books with one income row; Kalmira.ini says where they are.
struct ServerBooks
{
    // The fixed day is what the archive's dated name and the new archiving date are checked
    // against, and it is later than the archiving date set below.
    test::TestEnv env{QDate(2006, 5, 31)};
    Database db{QStringLiteral("Ostrel")};
    BooksLocation where;

    explicit ServerBooks(const QString &password = {})
    {
        where = env.books();
        where.password = password;
        // The global settings are pointed at the same server database the fixture opens, so
        // archiving finds and dumps these books.
        Beall.Motor = QStringLiteral("PostgreSQL");
        Beall.Kiszolgalo = where.host;
        Beall.Port = where.port;
        Beall.AdatbazisNev = where.database;
        Beall.Felhasznalo = where.user;
        Beall.Utvonal = env.dataFolder();
        // The archiving date is set to a day before the fixture's date: success must move it to
        // 2006-05-31, and failure must leave it on 2006-05-01.
        Beall.MentesDatum = QDate(2006, 5, 1);
        // The CRLF bytes written here are later compared byte for byte with the Kalmira.ini entry
        // in the ZIP.
        writeFile(env.where().IniUtvonal, "[Adatbazis]\r\nMotor=PostgreSQL\r\n");
        // Missing::Create builds the database when it is not there yet, so the INSERT that follows
        // has a bevetel table to write to.
        db.open(where, Database::Missing::Create);
        db.exec(QStringLiteral(
            "INSERT INTO bevetel (bevetel, leiras, osszeg) VALUES (1, 'Számla', 1000)"));
    }
    // The dump's entry name in the ZIP is the database name with .dump added, so it changes with
    // each environment's database.
    QString dumpName() const { return where.database + QStringLiteral(".dump"); }
    // This is the path the scripted save dialog answers with; the archive folder is expected to
    // hold it as 20060531.zip.
    QString target() const { return proposedArchivePath(QDate(2006, 5, 31)); }
};

} // namespace

class TestServerArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::onServer())
            QSKIP("These cases keep the books on a PostgreSQL server; the run "
                  "test_server_archive_pg has them.");
    }

    void archiveHoldsTheServersDump()
    {
        // The fixture is built first, because it fills Beall.Utvonal, and the two files written
        // next depend on that path.
        ServerBooks books;
        writeFile(Beall.Utvonal + QStringLiteral("/Mellekletek/szamla.pdf"), "%PDF");
        // A local database file sits in the data folder, but the expected entry list below leaves
        // it out: server books are archived through their dump, not through a file copy.
        writeFile(Beall.Utvonal + QStringLiteral("/kalmira.db"), "a data folder's old books");
        test::ScriptedPrompt prompt;
        // The scripted prompt answers the save dialog with the dated target, so archiveDatabase
        // writes to a known path.
        prompt.answer(books.target());

        QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Done);
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 31));
        const auto entries = readZip(books.target());
        // The keys are exactly these three, so an attachment under Mellekletek is included and
        // nothing else from the data folder is.
        QCOMPARE(entries.keys(),
                 (QStringList{u"Kalmira.ini"_s, u"Mellekletek/szamla.pdf"_s, books.dumpName()}));
        QCOMPARE(entries.value(u"Kalmira.ini"_s),
                 QByteArray("[Adatbazis]\r\nMotor=PostgreSQL\r\n"));
        const QByteArray dump = entries.value(books.dumpName());
        // A dump in pg_dump's custom format begins with PGDMP; on failure the first 16 bytes are
        // printed to show what was archived instead.
        QVERIFY2(dump.startsWith("PGDMP"), dump.left(16).constData());
        // The connection goes on working, and no work file is left.
        books.db.exec(QStringLiteral("INSERT INTO bevetel (bevetel) VALUES (2)"));
        // QDir::Hidden is included so that a hidden temporary dump would also be counted; only the
        // ZIP may remain.
        QCOMPARE(QDir(books.env.where().archiveFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"20060531.zip"_s});

        if (QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
            QSKIP("pg_restore is not installed; the dump's contents are not listed");
        const QString copy = books.env.path(QStringLiteral("copy.dump"));
        writeFile(copy, dump);
        QProcess restore;
        // pg_restore --list prints the dump's table of contents without a server, so this only
        // checks that the bevetel table and its data are inside.
        restore.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), copy});
        QVERIFY(restore.waitForFinished(60000));
        QCOMPARE(restore.exitCode(), 0);
        const QString listing = QString::fromUtf8(restore.readAllStandardOutput());
        QVERIFY2(listing.contains(QRegularExpression(QStringLiteral("TABLE public bevetel "))),
                 qPrintable(listing));
        QVERIFY(listing.contains(QRegularExpression(QStringLiteral("TABLE DATA public bevetel "))));

        // Restored as docs/archiving.md says, into an empty database, the
        // books open and hold the archived row.
        test::TestEnv elsewhere;
        const BooksLocation empty = elsewhere.books();
        // The restore goes into a second environment's empty database; --no-owner drops ownership
        // settings, and --single-transaction with --exit-on-error makes any error fail the whole
        // restore with a nonzero exit code.
        restore.start(QStringLiteral("pg_restore"),
                      {u"--host="_s + empty.host, u"--port="_s + QString::number(empty.port),
                       u"--username="_s + empty.user, u"--dbname="_s + empty.database,
                       u"--no-owner"_s, u"--single-transaction"_s, u"--exit-on-error"_s, copy});
        QVERIFY(restore.waitForFinished(60000));
        QVERIFY2(restore.exitCode() == 0, restore.readAllStandardError().constData());
        Database restored(QStringLiteral("Restored"));
        // Missing::Fail makes the open fail if the restore did not leave a database, instead of
        // quietly creating an empty one.
        restored.open(empty, Database::Missing::Fail);
        // An empty list means the restored schema has everything the program expects.
        QCOMPARE(restored.missingFromSchema(), QStringList());
        QCOMPARE(restored.scalar(u"SELECT leiras FROM bevetel"_s).toString(), u"Számla"_s);
    }

    // pg_dump missing, or failing (a server newer than it, rights, the
    // network): a Hungarian message naming pg_dump, no ZIP, an earlier
    // archive of the day kept, the day of the last archive unchanged.
    void failingDumpWritesNoArchive_data()
    {
        // An empty script means no pg_dump is written at all, so the restricted PATH has none to
        // start.
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("said");
        QTest::newRow("pg_dump missing")
            << QByteArray()
            << u"A kiszolgáló adatbázisának mentéséhez szükséges pg_dump program nem indítható "
               "el (a postgresql-client csomag része)"_s;
        // This script writes a PGDMP file and then exits with 1: a dump file that exists is still
        // not archived when pg_dump reports failure, and its stderr text has to appear in the
        // message.
        QTest::newRow("pg_dump fails")
            << QByteArray("echo 'pg_dump: error: aborting because of server version mismatch' "
                          ">&2\necho PGDMP >\"$file\"\nexit 1\n")
            << u"A kiszolgáló adatbázisának mentése (pg_dump) nem sikerült: "_s;
    }

    void failingDumpWritesNoArchive()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, said);
        ServerBooks books;
        // PATH is later set to this folder alone, so pg_dump is either the test script or not
        // found.
        const QString bin = books.env.path(QStringLiteral("bin"));
        QDir().mkpath(bin);
        if (!script.isEmpty())
            writeScript(bin + QStringLiteral("/pg_dump"), script);
        QDir().mkpath(books.env.where().archiveFolder());
        // An older file with the target's name must survive the failure unchanged.
        writeFile(books.target(), "earlier archive");

        test::ScriptedPrompt prompt;
        prompt.answer(books.target());
        {
            // Inside this scope PATH holds only bin; leaving the scope restores it before the
            // checks, which use no external program.
            SearchPath path(bin);
            QCOMPARE(archiveDatabase(books.db), ArchiveOutcome::Failed);
        }
        // The last question asked is the error box; earlier ones include the save dialog.
        QCOMPARE(prompt.asked().last().kind, Ask::Hiba);
        const QString text = prompt.asked().last().text;
        QVERIFY2(text.startsWith(u"Hiba az archiválás közben\r\n"_s + said), qPrintable(text));
        // Only the failing-script row has stderr text for the message to quote.
        if (!script.isEmpty())
            QVERIFY2(text.endsWith(u"A pg_dump program üzenete: pg_dump: error: aborting because "
                                   "of server version mismatch"_s),
                     qPrintable(text));
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 1));
        QCOMPARE(readFile(books.target()), QByteArray("earlier archive"));
        // Only the earlier file remains; no new ZIP or leftover dump stands beside it.
        QCOMPARE(QDir(books.env.where().archiveFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"20060531.zip"_s});
    }

    // A password typed at the start reaches pg_dump only through its own
    // environment: never on its command line, never in this process's.
    void passwordOnlyInTheDumpsEnvironment()
    {
        // The test process's own PGPASSWORD is saved first, so the end can show that archiving did
        // not set or change it.
        const QByteArray ownPassword = qgetenv("PGPASSWORD");
        ServerBooks books(QStringLiteral("titkos-jelszo"));
        const QString bin = books.env.path(QStringLiteral("bin"));
        const QString seen = books.env.path(QStringLiteral("seen.txt"));
        // The script writes each argument on its own line, then the PGPASSWORD it sees, and then a
        // minimal PGDMP file so the archive can be completed.
        writeScript(bin + QStringLiteral("/pg_dump"),
                    "printf '%s\\n' \"$@\" \"PGPASSWORD=$PGPASSWORD\" >'" + seen.toLocal8Bit() +
                        "'\nprintf PGDMP >\"$file\"\n");
        const QString zipPath = books.env.path(QStringLiteral("a.zip"));
        {
            SearchPath path(bin);
            // writeArchive is called directly with a chosen path, so no save dialog or prompt is
            // involved.
            writeArchive(books.db, Beall.Utvonal, zipPath);
        }
        const QStringList lines = QString::fromLocal8Bit(readFile(seen)).split(u'\n');
        // Exactly one line holds the password, and it is the environment line, so no argument
        // carried it.
        QCOMPARE(lines.filter(u"titkos-jelszo"_s), QStringList{u"PGPASSWORD=titkos-jelszo"_s});
        QVERIFY(lines.contains(u"--dbname="_s + books.where.database));
        QCOMPARE(qgetenv("PGPASSWORD"), ownPassword);
        QCOMPARE(readZip(zipPath).value(books.dumpName()), QByteArray("PGDMP"));
    }
};

QTEST_GUILESS_MAIN(TestServerArchive)
#include "test_server_archive.moc"
