/*
 * Drives the main window's start and close against temporary environments. Each test builds a
 * TestEnv, may seed the ini file or the books, and then constructs Tfrm_Main, whose constructor
 * already does the opening, login and loading. The test then checks the global Beall rights, the
 * prompts recorded by ScriptedPrompt and what lands on disk. ScriptedPrompt hands out queued
 * answers in the order questions are asked, so each answer() must match the window's sequence of
 * questions, such as the archive question at close. Other tests cover start-up helpers on their
 * own: the archive reminder rule, opening old books, the wheel filter and the masked input dialog.
 */
#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/ini_file.h"
#include "foundation/schema.h"
#include "foundation/ui/application_setup.h"
#include "foundation/ui/input_maszk_dialog.h"
#include "foundation/ui/wheel_to_arrow_filter.h"
#include "ledgers/ui/quarter_closing_command.h"
#include "shell/archive.h"
#include "shell/startup.h"
#include "shell/ui/login_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/users.h"
#include "support/lock_holder.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace kalmira;
using test::readFile;
using test::writeFile;

// Each test builds its own environment and prompt script; there is no shared init.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // No ini and no books: the constructor creates kalmira.db, grants full rights and loads the
    // defaults.
    void newInstallationOpensWithFullRights()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        prompt.answer(
            false); // the archive question at close: the default last archive is 10 days old
        {
            Tfrm_Main window;
            QVERIFY(window.admitted());
            QVERIFY(window.database().isOpen());
            QVERIFY(QFile::exists(env.where().dataFolder() + QStringLiteral("/kalmira.db")));
            QVERIFY(Beall.rendszergazda);
            QVERIFY(Beall.torzsszerkeszt);
            QCOMPARE(Beall.eva_nev, QStringLiteral("EVA"));
            QCOMPARE(Beall.evaszorzo, 15.0);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The whole frame fills the work area.
            QTRY_COMPARE(window.frameGeometry(), window.screen()->availableGeometry());
            QCOMPARE(window.font().pointSize(), 9);
            // Close raises the archive question, which the queued false answers.
            QVERIFY(window.close());
        }
        QCOMPARE(prompt.askedTexts(),
                 QStringList{QStringLiteral(
                     "Az adatbázis több mint 5 napja nem lett archiválva. Archiváljam most?")});
        QCOMPARE(prompt.asked().first().caption, QStringLiteral("Kérdés"));
        IniFile ini(env.where().IniUtvonal);
        ini.load();
        // The first close writes exactly these three sections in this order.
        QCOMPARE(ini.sections(),
                 (QStringList{QStringLiteral("Alapertek"), QStringLiteral("Adatbazis"),
                              QStringLiteral("Archiv")}));
        QCOMPARE(ini.value(QStringLiteral("Adatbazis"), QStringLiteral("Utvonal")),
                 env.where().dataFolder());
        // No presence lock file may remain in the data folder after close.
        QVERIFY(QDir(env.where().dataFolder())
                    .entryList({QStringLiteral("kalmira-*.lock")}, QDir::Files)
                    .isEmpty());
    }

    // Bal, Felul, Szeles and Magas give left 30, top 40, width 500 and height 300, so geometry is
    // QRect(30, 40, 500, 300). TeljesKep=0 keeps the window from filling the screen, and this
    // MentesDatum asks no archive question.
    void placedWindowUsesTheStoredBounds()
    {
        test::TestEnv env;
        writeFile(
            env.where().IniUtvonal,
            "[Alapertek]\nTeljesKep=0\nBal=30\nFelul=40\nMagas=300\nSzeles=500\nBetuMeret=10\n"
            "[Archiv]\nMentesDatum=2006-05-30\n");
        test::ScriptedPrompt prompt;
        Tfrm_Main window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), QRect(30, 40, 500, 300));
        QCOMPARE(window.font().pointSize(), 10);
        QVERIFY(window.close());
        QVERIFY(prompt.asked().isEmpty());
    }

    // An empty file, or one that lacks tables or fields, is incomplete books:
    // nothing opens, nothing is written, the maintenance tool is named.
    void incompleteBooksOpenNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("missing");
        QStringList all;
        // An empty file lacks every table of the schema.
        for (const schema::Table &table : schema::tables())
            all << table.name;
        QTest::newRow("empty file") << "empty" << all;
        // The old layout lacks the kiadas table and the fizetve column of bevetel.
        QTest::newRow("an older layout")
            << "old" << QStringList{QStringLiteral("bevetel.fizetve"), QStringLiteral("kiadas")};
    }
    void incompleteBooksOpenNothing()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, missing);
        test::TestEnv env;
        const QString folder = env.path(QStringLiteral("konyvek"));
        const QString file = folder + QStringLiteral("/kalmira.db");
        if (situation == QLatin1String("empty")) {
            writeFile(file, QByteArray());
        } else {
            Database old(QStringLiteral("setup"));
            old.open(folder, Database::Missing::Create);
            old.exec(QStringLiteral("DROP TABLE kiadas"));
            // SQLite refuses to drop an indexed column, so the index goes first.
            old.exec(QStringLiteral("DROP INDEX bevetel_idx_fizetve"));
            old.exec(QStringLiteral("ALTER TABLE bevetel DROP COLUMN fizetve"));
        }
        // The file's bytes are kept to prove nothing is written to the books.
        const QByteArray before = test::readFile(file);
        writeFile(env.where().IniUtvonal, "[Adatbazis]\nUtvonal=" + folder.toUtf8() +
                                              "\n[Archiv]\nMentesDatum=2006-05-30\n");
        test::ScriptedPrompt prompt;
        {
            Tfrm_Main window;
            QVERIFY(window.admitted());
            QVERIFY(!window.booksLoaded());
            QVERIFY(!window.database().isOpen());
            QVERIFY(!Beall.rendszergazda);
            QVERIFY(!Beall.torzsszerkeszt);
            QCOMPARE(prompt.asked().size(), 1);
            QCOMPARE(prompt.asked().first().kind, Ask::AppError);
            QCOMPARE(prompt.asked().first().caption, QStringLiteral("Kalmira"));
            QCOMPARE(prompt.asked().first().text, incompleteBooksText(file, missing));
            QVERIFY(prompt.asked().first().text.contains(QStringLiteral("kalmira_upd")));
            // With no books loaded, the ledger commands stay disabled.
            QVERIFY(!window.command(QStringLiteral("aBevetel"))->isEnabled());
            QVERIFY(window.close());
        }
        // The books file is untouched and the ini still points at the same folder.
        QCOMPARE(test::readFile(file), before);
        IniFile ini(env.where().IniUtvonal);
        ini.load();
        QCOMPARE(ini.value(QStringLiteral("Adatbazis"), QStringLiteral("Utvonal")), folder);
    }

    // Another program holds the books past the busy time-out while Kalmira
    // starts: it waits with the wait cursor, says the books are in use, and
    // then opens no ledger and runs nothing that writes.
    void busyBooksAtStartOpenNothing()
    {
        test::TestEnv env;
        {
            Database setup(QStringLiteral("setup"));
            setup.open(env.dataFolder(), Database::Missing::Create);
            setup.exec(QStringLiteral("INSERT INTO bevetel (bevetel, negyedev, osszeg, lezarva) "
                                      "VALUES (1, '20062', 1000, 'N')"));
        }
        writeFile(env.where().IniUtvonal, "[Archiv]\nMentesDatum=2006-05-30\n");
        const QString file = env.where().dataFolder() + QStringLiteral("/kalmira.db");
        const QByteArray before = test::readFile(file);
        // The lock below is held far longer than this busy time-out, so opening must give up.
        test::BusyTimeout timeout(300);
        installWaitCursor();
        QList<int> cursors; // the override cursor's shape after each notice, -1 for none
        // Swaps in an empty observer and returns the wait-cursor one installed above, which the
        // wrapper then calls before recording the override cursor's shape.
        Database::BusyObserver waitCursor = Database::setBusyObserver({});
        Database::setBusyObserver([&](bool waiting) {
            waitCursor(waiting);
            cursors << (QApplication::overrideCursor()
                            ? int(QApplication::overrideCursor()->shape())
                            : -1);
        });
        test::LockHolder other(file, 60000);
        QVERIFY(other.held());
        test::ScriptedPrompt prompt;
        {
            Tfrm_Main window;
            // One notice when the wait starts (wait cursor) and one when it ends (no override
            // cursor).
            QCOMPARE(cursors, (QList<int>{int(Qt::WaitCursor), -1}));
            QCOMPARE(prompt.asked().size(), 1);
            QCOMPARE(prompt.asked().first().kind, Ask::AppError);
            QVERIFY(prompt.asked().first().text.startsWith(
                QStringLiteral("Az adatbázist most egy másik program vagy egy másik számítógép "
                               "használja, ezért a könyvek nem nyithatók meg.")));
            QVERIFY(prompt.asked().first().text.endsWith(
                QStringLiteral("Az adatbázis üzenete: database is locked.")));
            QVERIFY(!window.booksLoaded());
            QVERIFY(!Beall.rendszergazda);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));

            // These keys must open no ledger window.
            QTest::keyClick(&window, Qt::Key_F6);
            QTest::keyClick(&window, Qt::Key_F9);
            QVERIFY(window.mdiArea()->subWindowList().isEmpty());
            for (const char *name :
                 {"aBevetel", "aAdo", "aJarulek", "aKiadas", "aArchiv", "aBeallit"}) {
                QAction *action = window.command(QString::fromLatin1(name));
                QVERIFY2(!action->isEnabled(), name);
                QVERIFY2(action->statusTip().contains(QStringLiteral("nem érhető el")), name);
            }
            // Commands that need no books, such as enlarging the font and closing, stay enabled.
            QVERIFY(window.command(QStringLiteral("aBetuNovel"))->isEnabled());
            QVERIFY(window.command(QStringLiteral("aBezar"))->isEnabled());

            // Even reached some other way, the closing books nothing.
            prompt.clear();
            // Called directly with the window's ledger context, bypassing the disabled action; it
            // must raise exactly one error and book nothing.
            aZarExecute(window.ledgerContext(), {});
            QCOMPARE(prompt.asked().size(), 1);
            QVERIFY(prompt.asked().first().kind == Ask::Hiba ||
                    prompt.asked().first().kind == Ask::AppError);
            QVERIFY(window.close()); // no archive question: the books are closed
            // Still one prompt: closing added nothing.
            QCOMPARE(prompt.asked().size(), 1);
        }
        // Cleared while the captured locals are still alive, since the lambda refers to cursors
        // and waitCursor by reference.
        Database::setBusyObserver({});
        other.release();
        QCOMPARE(test::readFile(file), before);
        QVERIFY(QDir(env.where().dataFolder())
                    .entryList({QStringLiteral("kalmira-*.lock")}, QDir::Files)
                    .isEmpty());
    }

    // Books that ask for login, with one user who may edit the catalogues
    // but is no administrator.
    static void booksWithLogin(const test::TestEnv &env)
    {
        Database setup(QStringLiteral("setup"));
        setup.open(env.dataFolder(), Database::Missing::Create);
        // vanbelep='I' makes the start ask for a login.
        setup.exec(QStringLiteral("UPDATE beallit SET vanbelep='I'"));
        Felhasznalo anna;
        anna.felhasznalo = QStringLiteral("anna");
        anna.felhasznalo_nev = QStringLiteral("Kiss Anna");
        anna.torzsszerkeszt = QStringLiteral("I");
        // The user may edit catalogues (torzsszerkeszt 'I') but gets no administrator flag.
        QCOMPARE(FelhasznaloMentes(setup, anna, QStringLiteral("Titok")), UserWrite::Done);
    }

    // Fills the code and password fields and presses OK on the login dialog.
    static void logIn(Tfrm_Login *dialog, const QString &kod, const QString &jelszo)
    {
        dialog->findChild<QLineEdit *>(QStringLiteral("edFelhasznalo"))->setText(kod);
        dialog->findChild<QLineEdit *>(QStringLiteral("edJelszo"))->setText(jelszo);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    }

    void loginAtStartGivesTheUsersRights()
    {
        test::TestEnv env;
        booksWithLogin(env);
        writeFile(env.where().IniUtvonal, "[Archiv]\nMentesDatum=2006-05-30\n");
        test::ScriptedPrompt prompt;
        prompt.answer(false); // the archive question at close
        // Answers the login dialog when it comes up as a modal during the window's construction.
        test::OnModal<Tfrm_Login> onLogin([](Tfrm_Login *dialog) {
            logIn(dialog, QStringLiteral("anna"), QStringLiteral("Titok"));
        });
        Tfrm_Main window;
        QVERIFY(onLogin.ran());
        QVERIFY(window.admitted());
        QVERIFY(!Beall.rendszergazda);
        QVERIFY(Beall.torzsszerkeszt);
        // The settings command needs administrator rights, so the user gets the no-permission
        // message.
        window.command(QStringLiteral("aBeallit"))->trigger();
        QCOMPARE(prompt.askedTexts().value(0), QStringLiteral("Nincs jogosultság a művelethez."));
        QVERIFY(window.close());
    }

    // Cancelling the login ends the run: nothing of the window's settings is
    // written, and no presence mark stays behind.
    void cancelledLoginWritesNoSettings()
    {
        test::TestEnv env;
        booksWithLogin(env);
        writeFile(env.where().IniUtvonal, "[Archiv]\nMentesDatum=2006-05-30\n");
        const QByteArray before = readFile(env.where().IniUtvonal);
        test::ScriptedPrompt prompt;
        {
            test::OnModal<Tfrm_Login> onLogin([](Tfrm_Login *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("btnMegsem"))->click();
            });
            Tfrm_Main window;
            QVERIFY(onLogin.ran());
            QVERIFY(!window.admitted());
            QVERIFY(window.close());
        }
        // The ini bytes are identical, so not even the window's bounds were saved.
        QCOMPARE(readFile(env.where().IniUtvonal), before);
        QVERIFY(prompt.asked().isEmpty());
        QVERIFY(QDir(env.where().dataFolder())
                    .entryList({QStringLiteral("kalmira-*.lock")}, QDir::Files)
                    .isEmpty());
    }

    void configurationThatCannotBeWrittenIsReportedOnce()
    {
        test::TestEnv env;
        QVERIFY(QDir().mkpath(env.where().IniUtvonal)); // a folder where the file should be
        test::ScriptedPrompt prompt;
        prompt.answer(false); // the archive question
        {
            Tfrm_Main window;
            QVERIFY(window.close());
        }
        // The archive question comes first, then the write error; two prompts in all show it is
        // reported only once.
        QCOMPARE(prompt.asked().size(), 2);
        QCOMPARE(prompt.asked()[1].kind, Ask::Hiba);
        QVERIFY(prompt.asked()[1].text.startsWith(
            QStringLiteral("A beállítások nem menthetők, mert a Kalmira.ini fájl nem írható:")));
        // The message names the ini path in native separators.
        QVERIFY(prompt.asked()[1].text.contains(QDir::toNativeSeparators(env.where().IniUtvonal)));
    }

    void oldIncomeRowsCountAsReceivedAfterStart()
    {
        test::TestEnv env;
        {
            Database db(QStringLiteral("setup"));
            db.open(env.dataFolder(), Database::Missing::Create);
            db.exec(QStringLiteral(
                "INSERT INTO bevetel (bevetel, fizetve) VALUES (1, NULL), (2, 'N')"));
        }
        // openBooks opens the books in Beall.Utvonal.
        Beall.Utvonal = env.dataFolder();
        Database db(QStringLiteral("Ostrel"));
        openBooks(db);
        // group_concat skips NULLs, so "IN" shows that row 1's NULL became 'I' while row 2's 'N'
        // stayed; left NULL, the result would be "N".
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(fizetve, '') FROM (SELECT fizetve "
                                          "FROM bevetel ORDER BY bevetel)"))
                     .toString(),
                 QStringLiteral("IN"));
    }

    // Measured from 2006-05-31: 5 days back (05-26) is due, 4 days back (05-27) is not, the same
    // day is not, and a year back is due.
    void archiveReminderRule_data()
    {
        QTest::addColumn<QDate>("lastArchive");
        QTest::addColumn<bool>("due");
        QTest::newRow("5 days") << QDate(2006, 5, 26) << true;
        QTest::newRow("4 days") << QDate(2006, 5, 27) << false;
        QTest::newRow("today") << QDate(2006, 5, 31) << false;
        QTest::newRow("a year") << QDate(2005, 5, 31) << true;
    }
    void archiveReminderRule()
    {
        QFETCH(QDate, lastArchive);
        QFETCH(bool, due);
        QCOMPARE(archiveReminderDue(QDate(2006, 5, 31), lastArchive), due);
    }

    void archiveAtCloseRecordsTheDay()
    {
        test::TestEnv env(QDate(2006, 5, 31));
        test::ScriptedPrompt prompt;
        // Yes to the archive question, then the proposed archive path for that day is accepted.
        prompt.answer(true).answer(proposedArchivePath(QDate(2006, 5, 31)));
        {
            Tfrm_Main window;
            QVERIFY(window.close());
        }
        // The archive is named after the day, and MentesDatum records that day.
        QVERIFY(QFile::exists(env.where().archiveFolder() + QStringLiteral("/20060531.zip")));
        IniFile ini(env.where().IniUtvonal);
        ini.load();
        QCOMPARE(ini.value(QStringLiteral("Archiv"), QStringLiteral("MentesDatum")),
                 QStringLiteral("2006-05-31"));
    }

    void closeStopsWhenTheArchiveFolderCannotBeMade()
    {
        test::TestEnv env;
        // A plain file where the archive folder should be, so the folder cannot be made.
        writeFile(env.where().archiveFolder(), "nem mappa");
        test::ScriptedPrompt prompt;
        prompt.answer(true);
        Tfrm_Main window;
        window.show();
        // With the archive failing, close is refused and the ini is not written.
        QVERIFY(!window.close());
        QVERIFY(!QFile::exists(env.where().IniUtvonal));
        QFile::remove(env.where().archiveFolder());
        // Once the blocking file is gone and the answer is no, close goes through.
        prompt.answer(false);
        QVERIFY(window.close());
    }

    void hintsGoToTheSecondPanel()
    {
        test::TestEnv env;
        test::ScriptedPrompt prompt;
        prompt.answer(false);
        Tfrm_Main window;
        // A status tip goes to the window's hint panel, and an empty tip clears it.
        QStatusTipEvent tip(QStringLiteral("Bevételek nyilvántartása"));
        QApplication::sendEvent(&window, &tip);
        QCOMPARE(window.hintText(), QStringLiteral("Bevételek nyilvántartása"));
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(&window, &none);
        QCOMPARE(window.hintText(), QString());
        window.close();
    }

    void wheelMovesTheCurrentRow()
    {
        QTableWidget grid(5, 2);
        grid.setCurrentCell(2, 0);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
        WheelToArrowFilter filter;
        // Installed on the whole application and removed at the end, so it does not reach other
        // tests.
        qApp->installEventFilter(&filter);
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(5, 5), grid.mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(grid.viewport(), &wheel);
        };
        // +120 moves the current row up one (2 to 1); two turns of -120 then move it down two (1
        // to 3).
        turn(120); // away from the user
        QCOMPARE(grid.currentRow(), 1);
        turn(-120);
        turn(-120);
        QCOMPARE(grid.currentRow(), 3);
        qApp->removeEventFilter(&filter);
    }

    void maskedInputDialog()
    {
        test::TestEnv env;
        const QString longText(255, QLatin1Char('x'));
        InputMaszkDialog free(QStringLiteral("Szöveg"), QStringLiteral("Írja be:"), QString(),
                              QString());
        free.findChild<QLineEdit *>(QStringLiteral("Edit"))
            ->setText(longText + QStringLiteral("yz"));
        // The free-text field keeps at most 255 characters, so the 257 typed come back as 255.
        QCOMPARE(free.value(), longText);

        InputMaszkDialog period(QStringLiteral("Időszak"), QStringLiteral("Add meg"),
                                QStringLiteral("AAAA.AA;0;_"), QStringLiteral("200602"));
        auto *edit = period.findChild<QLineEdit *>(QStringLiteral("Edit"));
        // The mask shows "200602" as "2006.02", and value() returns the text without the dot.
        QCOMPARE(edit->displayText(), QStringLiteral("2006.02"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("2007ab"));
        QCOMPARE(period.value(), QStringLiteral("2007ab"));

        // Queued with a zero delay, so the click runs only once exec's own event loop has started;
        // Mégsem then ends it as Rejected.
        QTimer::singleShot(0, &period, [&period] {
            period.findChild<QPushButton *>(QStringLiteral("Megsem"))->click();
        });
        QCOMPARE(period.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
