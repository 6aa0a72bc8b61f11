/*
 * Exercises the loading and saving of the settings held in Beall through an ini file. It covers
 * defaults when the file or a value is missing or unreadable, the bounds on the font size, checks
 * on missing folders and folders given as relative names, and key order on writing. It also covers
 * server books settings, picking an ini file placed beside the program, first-run locations and
 * the per-window position helpers. Each test builds its own test::TestEnv, some with a fixed date,
 * and that environment supplies the paths returned by where(); a ScriptedPrompt records anything
 * LoadIni reports. The tests call LoadIni before SaveIni, so the saved file reflects what was
 * loaded together with the window place passed to SaveIni.
 */
#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/config.h"
#include "foundation/ini_file.h"
#include "foundation/window_positions.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kalmira;
using test::readFile;
using test::writeFile;

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWithoutAFile()
    {
        // The fixed date of 2006-05-31 gives Idoszak 200605 and a default MentesDatum ten days
        // earlier, 2006-05-21.
        test::TestEnv env(QDate(2006, 5, 31));
        test::ScriptedPrompt prompt;
        LoadIni();
        QCOMPARE(Beall.BetuMeret, 9);
        QCOMPARE(Beall.TeljesKep, true);
        QCOMPARE(Beall.Bal, 5);
        QCOMPARE(Beall.Felul, 5);
        QCOMPARE(Beall.Magas, 400);
        QCOMPARE(Beall.Szeles, 640);
        QCOMPARE(Beall.Idoszak, QStringLiteral("200605"));
        QCOMPARE(Beall.Utvonal, env.where().AlapUtvonal + QStringLiteral("/Data"));
        QCOMPARE(Beall.HtmlUt, env.where().AlapUtvonal + QStringLiteral("/Html"));
        // The default Html folder is created by LoadIni.
        QVERIFY(QFileInfo(Beall.HtmlUt).isDir());
        QCOMPARE(Beall.MentesUtvonal, env.where().AlapUtvonal + QStringLiteral("/Archiv"));
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 21));
        QVERIFY2(prompt.asked().isEmpty(),
                 "a new installation is not told off about its data folder");
        // Loading alone writes no ini file.
        QVERIFY(!QFile::exists(env.where().IniUtvonal));
    }

    void unreadableValuesTakeTheirDefaults()
    {
        test::TestEnv env(QDate(2006, 5, 31));
        test::ScriptedPrompt prompt;
        // A non-numeric BetuMeret, an unreadable TeljesKep, an empty Szeles and a non-date
        // MentesDatum each fall back to their defaults, while the valid Bal=12 is kept; nothing is
        // reported.
        writeFile(env.where().IniUtvonal,
                  "[Alapertek]\nBetuMeret=nagy\nTeljesKep=talán\nBal=12\nSzeles=\n"
                  "[Archiv]\nMentesDatum=tegnap\n");
        LoadIni();
        QCOMPARE(Beall.BetuMeret, 9);
        QCOMPARE(Beall.TeljesKep, true);
        QCOMPARE(Beall.Bal, 12);
        QCOMPARE(Beall.Szeles, 640);
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 21));
        QVERIFY(prompt.asked().isEmpty());
    }

    // The font commands allow 8 to 10; a size from the file outside them
    // (0 gave 1-point text) is held to the nearer bound.
    void fontSizeIsHeldWithinTheCommandsBounds_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("read");
        // Values below 8 come out as 8 and values above 10 as 10; 8 and 10 pass unchanged.
        QTest::newRow("0") << QByteArray("0") << 8;
        QTest::newRow("negative") << QByteArray("-3") << 8;
        QTest::newRow("7") << QByteArray("7") << 8;
        QTest::newRow("8") << QByteArray("8") << 8;
        QTest::newRow("10") << QByteArray("10") << 10;
        QTest::newRow("11") << QByteArray("11") << 10;
        QTest::newRow("72") << QByteArray("72") << 10;
    }
    void fontSizeIsHeldWithinTheCommandsBounds()
    {
        QFETCH(QByteArray, written);
        QFETCH(int, read);
        test::TestEnv env;
        writeFile(env.where().IniUtvonal, "[Alapertek]\nBetuMeret=" + written + "\n");
        LoadIni();
        QCOMPARE(Beall.BetuMeret, read);
    }

    void valuesAreReadInBothDateFormsAndAnyBoolean()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        // TeljesKep=2 reads as true, and MentesDatum is read in the dotted form here, while
        // SaveIni writes the ISO form.
        writeFile(env.where().IniUtvonal, "[Alapertek]\nBetuMeret=10\nTeljesKep=2\nIdoszak=200411\n"
                                          "[Archiv]\nMentesDatum=2006. 05. 20.\n");
        LoadIni();
        QCOMPARE(Beall.BetuMeret, 10);
        QCOMPARE(Beall.TeljesKep, true);
        QCOMPARE(Beall.Idoszak, QStringLiteral("200411"));
        QCOMPARE(Beall.MentesDatum, QDate(2006, 5, 20));
    }

    void missingDataFolderIsReportedAndReplaced()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        // Both folders are missing, but only the data folder is reported, once with caption Hiba;
        // both are replaced with the environment's default folders.
        writeFile(env.where().IniUtvonal,
                  "[Adatbazis]\nUtvonal=" + env.path(QStringLiteral("nincs")).toUtf8() +
                      "\n[Archiv]\nMentesUtvonal=/nincs/ilyen\n");
        LoadIni();
        QCOMPARE(prompt.askedTexts(),
                 QStringList{
                     QStringLiteral("Nem létező adatbázis mappa, alapértelmezés visszaállítva.")});
        QCOMPARE(prompt.asked().first().caption, QStringLiteral("Hiba"));
        QCOMPARE(Beall.Utvonal, env.where().dataFolder());
        QCOMPARE(Beall.MentesUtvonal, env.where().archiveFolder());
    }

    void existingDataFolderIsKept()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        const QString mine = env.path(QStringLiteral("konyvek/"));
        QDir().mkpath(mine);
        writeFile(env.where().IniUtvonal, "[Adatbazis]\nUtvonal=" + mine.toUtf8() + "\n");
        LoadIni();
        QVERIFY(prompt.asked().isEmpty());
        // Compared canonically because the given path ends in a slash.
        QCOMPARE(QDir(Beall.Utvonal).canonicalPath(), QDir(mine).canonicalPath());
    }

    // A relative folder means the same folder whatever the working directory.
    void relativeFoldersAreTakenFromTheFilesFolder()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        QDir().mkpath(env.path(QStringLiteral("base/konyvek")));
        QDir().mkpath(env.path(QStringLiteral("base/mentes")));
        writeFile(env.where().IniUtvonal, "[Adatbazis]\nUtvonal=konyvek\nHtmlUt=./html\n"
                                          "[Archiv]\nMentesUtvonal=mentes/\n");
        const QString cwd = QDir::currentPath();
        // Working from the program folder shows that relative names are not resolved against the
        // working directory. It is restored before the checks, so a failing check does not leave
        // it changed.
        QVERIFY(QDir::setCurrent(env.path(QStringLiteral("program"))));
        LoadIni();
        QDir::setCurrent(cwd);
        QVERIFY(prompt.asked().isEmpty());
        // Relative names are resolved against the ini file's folder, base: konyvek gives
        // base/konyvek, ./html gives base/html (which is created), and mentes/ gives base/mentes
        // with no trailing slash.
        QCOMPARE(Beall.Utvonal, env.path(QStringLiteral("base/konyvek")));
        QCOMPARE(Beall.HtmlUt, env.path(QStringLiteral("base/html")));
        QCOMPARE(Beall.MentesUtvonal, env.path(QStringLiteral("base/mentes")));
        QVERIFY(QFileInfo(Beall.HtmlUt).isDir());
    }

    void freshFileHasItsKeysInOrder()
    {
        test::TestEnv env(QDate(2006, 5, 31));
        test::ScriptedPrompt prompt;
        LoadIni();
        // SaveIni writes its third argument as Magas=300, the boolean TeljesKep as 1 and the date
        // in ISO form.
        QVERIFY(SaveIni(1, 2, 300, 400));
        IniFile ini(env.where().IniUtvonal);
        ini.load();
        QCOMPARE(ini.sections(),
                 (QStringList{QStringLiteral("Alapertek"), QStringLiteral("Adatbazis"),
                              QStringLiteral("Archiv")}));
        QCOMPARE(
            ini.keys(QStringLiteral("Alapertek")),
            (QStringList{QStringLiteral("BetuMeret"), QStringLiteral("TeljesKep"),
                         QStringLiteral("Idoszak"), QStringLiteral("Bal"), QStringLiteral("Felul"),
                         QStringLiteral("Magas"), QStringLiteral("Szeles")}));
        QCOMPARE(ini.keys(QStringLiteral("Adatbazis")),
                 (QStringList{QStringLiteral("Utvonal"), QStringLiteral("HtmlUt")}));
        QCOMPARE(ini.keys(QStringLiteral("Archiv")),
                 (QStringList{QStringLiteral("MentesUtvonal"), QStringLiteral("MentesDatum")}));
        QCOMPARE(ini.value(QStringLiteral("Alapertek"), QStringLiteral("Magas")),
                 QStringLiteral("300"));
        QCOMPARE(ini.value(QStringLiteral("Alapertek"), QStringLiteral("TeljesKep")),
                 QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("Alapertek"), QStringLiteral("Idoszak")),
                 QStringLiteral("200605"));
        QCOMPARE(ini.value(QStringLiteral("Archiv"), QStringLiteral("MentesDatum")),
                 QStringLiteral("2006-05-21"));
    }

    // Books on a server: both programs read the same keys, and a password
    // never reaches the file.
    void serverBooksAreReadAndWrittenWithoutAPassword()
    {
        test::TestEnv env(QDate(2006, 5, 31));
        test::ScriptedPrompt prompt;
        // Motor=PostgreSQL selects server books; no password is written in the file.
        writeFile(env.where().IniUtvonal,
                  "[Adatbazis]\nMotor=PostgreSQL\nKiszolgalo=konyveles.iroda\nPort=5433\n"
                  "AdatbazisNev=ceg\nFelhasznalo=anna\n");
        LoadIni();
        const BooksLocation books = booksLocation();
        QVERIFY(books.isServer());
        QCOMPARE(books.host, QStringLiteral("konyveles.iroda"));
        QCOMPARE(books.port, 5433);
        QCOMPARE(books.database, QStringLiteral("ceg"));
        QCOMPARE(books.user, QStringLiteral("anna"));
        // The text form of the location carries no password.
        QCOMPARE(books.toText(), QStringLiteral("postgresql://anna@konyveles.iroda:5433/ceg"));

        BooksLocation typed = books;
        typed.password = QStringLiteral("titok");
        // The password is set only in memory; SaveIni must leave it out, and reading the file back
        // must still give the same books.
        setBooksLocation(typed);
        QVERIFY(SaveIni(1, 2, 300, 400));
        const QByteArray written = readFile(env.where().IniUtvonal);
        QVERIFY(!written.contains("titok"));
        IniFile ini(env.where().IniUtvonal);
        ini.load();
        QVERIFY(booksLocationFromIni(ini).sameBooks(books));

        // Back to a data folder: Motor says so, the folder is the one given.
        setBooksLocation(BooksLocation::inFolder(env.where().dataFolder()));
        QVERIFY(SaveIni(1, 2, 300, 400));
        ini.load();
        // Switching to a data folder rewrites Motor as SQLite.
        QCOMPARE(ini.value(QStringLiteral("Adatbazis"), QStringLiteral("Motor")),
                 QStringLiteral("SQLite"));
        QVERIFY(!booksLocationFromIni(ini).isServer());
    }

    void existingFileKeepsItsOrderAndGainsNewKeysAtTheEnd()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        // The file starts with its own comment and a window section placed before Alapertek.
        writeFile(env.where().IniUtvonal, "; saját megjegyzés\n[frm_Beallit]\nLeft=30\nTop=40\n\n"
                                          "[Alapertek]\nIdoszak=200401\nBetuMeret=10\n");
        LoadIni();
        SaveIni(5, 5, 400, 640);
        SavePozicio(QStringLiteral("frm_Idoszak"), 7, 8);
        const QByteArray text = readFile(env.where().IniUtvonal);
        // Existing lines stay verbatim and in place: the missing TeljesKep key is appended after
        // the last key of Alapertek, new sections such as Adatbazis follow Alapertek, and the
        // section written by SavePozicio ends the file.
        QVERIFY(text.startsWith("; saját "
                                "megjegyzés\n[frm_Beallit]\nLeft=30\nTop=40\n\n[Alapertek]"
                                "\nIdoszak=200401\nBetuMeret=10\nTeljesKep=1\n"));
        QVERIFY(text.indexOf("[Alapertek]") < text.indexOf("[Adatbazis]"));
        QVERIFY(text.endsWith("[frm_Idoszak]\nLeft=7\nTop=8\n"));
    }

    void fileBesideTheProgramWins()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        const QString beside = env.where().PrgUtvonal + QStringLiteral("/Kalmira.ini");
        writeFile(beside, "[Alapertek]\nBetuMeret=10\n");
        writeFile(env.where().IniUtvonal, "[Alapertek]\nBetuMeret=8\n");
        // Because a file exists beside the program, IniUtvonal is switched to it; both loading and
        // saving then use that file, and the file in base is left untouched.
        chooseIniBesideProgram(locations());
        QCOMPARE(env.where().IniUtvonal, beside);
        LoadIni();
        QCOMPARE(Beall.BetuMeret, 10);
        SaveIni(1, 1, 1, 1);
        QVERIFY(readFile(beside).contains("Szeles=1"));
        QCOMPARE(readFile(env.path(QStringLiteral("base/Kalmira.ini"))),
                 QByteArray("[Alapertek]\nBetuMeret=8\n"));
    }

    void locationsAreMadeOnFirstRun()
    {
        test::TestEnv env;
        // XDG_DATA_HOME is pointed into the test environment, so the base folder becomes
        // xdg/Kalmira.
        qputenv("XDG_DATA_HOME", env.path(QStringLiteral("xdg")).toUtf8());
        const Locations resolved = resolveLocations(env.path(QStringLiteral("program/")));
        // The trailing slash of the program path is dropped, and a Temp folder is created under
        // the base folder.
        QCOMPARE(resolved.PrgUtvonal, env.path(QStringLiteral("program")));
        QCOMPARE(resolved.AlapUtvonal, env.path(QStringLiteral("xdg/Kalmira")));
        QCOMPARE(resolved.IniUtvonal, env.path(QStringLiteral("xdg/Kalmira/Kalmira.ini")));
        QVERIFY(QFileInfo(resolved.AlapUtvonal + QStringLiteral("/Temp")).isDir());
    }

    void windowPositions()
    {
        test::TestEnv env;
        int left = 0, top = 0, height = 300, width = 500;
        // With nothing saved, left and top become 10 while height and width keep the values passed
        // in, 300 and 500.
        LoadMeret(QStringLiteral("frm_SQL"), left, top, height, width);
        QCOMPARE(QList<int>({left, top, height, width}), QList<int>({10, 10, 300, 500}));
        SaveMeret(QStringLiteral("frm_SQL"), 20, 30, 350, 550);
        height = width = 0;
        LoadMeret(QStringLiteral("frm_SQL"), left, top, height, width);
        QCOMPARE(QList<int>({left, top, height, width}), QList<int>({20, 30, 350, 550}));
        IniFile ini(env.where().IniUtvonal);
        ini.load();
        // The keys are written as Left, Top, Width, Height, although the arguments come as left,
        // top, height, width.
        QCOMPARE(ini.keys(QStringLiteral("frm_SQL")),
                 (QStringList{QStringLiteral("Left"), QStringLiteral("Top"),
                              QStringLiteral("Width"), QStringLiteral("Height")}));
        // A window with no saved place also gets 10,10.
        LoadPozicio(QStringLiteral("frm_Beallit"), left, top);
        QCOMPARE(QList<int>({left, top}), QList<int>({10, 10}));
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "test_config.moc"
