// The free SQL window driven through its commands offscreen, on real books.
#include "exchange/sql_result_model.h"
#include "exchange/ui/sql_editor.h"
#include "exchange/ui/sql_window.h"
#include "foundation/beall.h"
#include "foundation/locations.h"
#include "foundation/window_positions.h"
#include "support/books_fixture.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;
using test::captions;

// Each test gets fresh books opened by BooksFixture under the name "sqlwindow", a scripted prompt
// that records every question the window raises, and a new Tfrm_SQL bound to the books' database.
// QObject is listed as the first base because moc requires it.
class TestSqlWindow : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> m_prompt;
    // Held by a unique_ptr so cleanup can destroy the window before the books close, and so a test
    // can drop it early and build its own window, as keepsItsFontAndRemembersItsPlace does.
    std::unique_ptr<Tfrm_SQL> m_window;

    // Puts the whole script into the editor and triggers aFuttat, the same command that the menu,
    // the toolbar and F5 reach.
    void run(const QString &sql)
    {
        m_window->editor()->setText(sql);
        m_window->command(u"aFuttat"_s)->trigger();
    }
    // Counts rows directly in the database, so it sees what the window's statements left behind.
    // arg fills %1 and %2 in order, so count("adotip", "mertek=99") runs SELECT COUNT(*) FROM
    // adotip WHERE mertek=99; the default where of 1 counts every row.
    int count(const QString &table, const QString &where = u"1"_s)
    {
        return db->scalar(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, where)).toInt();
    }
    // Reads the enabled state of the Export command without triggering it; the tests use it to see
    // whether a query result is open.
    bool exportEnabled() const { return m_window->command(u"aExport"_s)->isEnabled(); }

private Q_SLOTS:
    // The books open first because the window's constructor takes the database; the prompt exists
    // before the window so no question the window raises goes unrecorded.
    void init()
    {
        openBooks(u"sqlwindow"_s);
        m_prompt = std::make_unique<test::ScriptedPrompt>();
        m_window = std::make_unique<Tfrm_SQL>(*db);
    }
    // Tears down in the reverse order of init, so the window and any result it holds are gone
    // before the books close.
    void cleanup()
    {
        m_window.reset();
        m_prompt.reset();
        closeBooks();
    }

    // Checks the fixed layout of the window: the captions of both menus, the toolbar and the two
    // popups in order, the tooltip and shortcut of each of the six commands, the page titles, and
    // the start state with Export disabled and the progress bar hidden.
    void menusToolbarAndCommands()
    {
        QCOMPARE(m_window->windowTitle(), u"SQL lekérdezés"_s);
        const auto *bar = m_window->findChild<QMenuBar *>(u"MainMenu1"_s);
        QCOMPARE(captions(bar->actions()), (QStringList{u"Fájl"_s, u"SQL"_s}));
        QCOMPARE(captions(bar->actions()[0]->menu()->actions()),
                 (QStringList{u"Új SQL file"_s, u"Megnyit"_s, u"Mentés"_s, u"|"_s, u"Export"_s,
                              u"|"_s, u"Bezár"_s}));
        QCOMPARE(captions(bar->actions()[1]->menu()->actions()), QStringList{u"Futtat"_s});
        auto *toolBar = m_window->findChild<QToolBar *>(u"ToolBar1"_s);
        QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(captions(toolBar->actions()),
                 (QStringList{u"Új SQL file"_s, u"Megnyit"_s, u"Mentés"_s, u"|"_s, u"Export"_s,
                              u"|"_s, u"Futtat"_s, u"|"_s, u"Bezár"_s}));
        QCOMPARE(captions(m_window->editor()->popupMenu()->actions()),
                 (QStringList{u"Futtat"_s, u"|"_s, u"Új SQL file"_s, u"Megnyit"_s, u"Mentés"_s}));
        QCOMPARE(captions(m_window->findChild<QMenu *>(u"PopupMenu2"_s)->actions()),
                 QStringList{u"Export"_s});
        // Each entry holds an object name, the expected tooltip and the expected shortcut; aBezar
        // expects an empty QKeySequence, meaning it has no shortcut.
        const QList<std::tuple<QString, QString, QKeySequence>> commands{
            {u"aUj"_s, u"Új SQL"_s, QKeySequence(Qt::CTRL | Qt::Key_N)},
            {u"aMegnyit"_s, u"SQL megnyitása"_s, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {u"aMentes"_s, u"SQL mentése"_s, QKeySequence(Qt::CTRL | Qt::Key_S)},
            {u"aExport"_s, u"Export"_s, QKeySequence(Qt::CTRL | Qt::Key_E)},
            {u"aBezar"_s, u"Bezár"_s, QKeySequence()},
            {u"aFuttat"_s, u"SQL lekérdezés"_s, QKeySequence(Qt::Key_F5)}};
        for (const auto &[name, hint, key] : commands) {
            const QAction *action = m_window->command(name);
            // Names the command if it is missing, and stops the test before the dereferences
            // below.
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->toolTip(), hint);
            QCOMPARE(action->shortcut(), key);
        }
        QCOMPARE(m_window->pages()->tabText(0), u"SQL"_s);
        QCOMPARE(m_window->pages()->tabText(1), u"Eredmény"_s);
        QVERIFY(!exportEnabled());
        QVERIFY(m_window->progressBar()->isHidden());
    }

    // Unlike the dialogs the window keeps its design font; it remembers its
    // place (that of its inner area) and size under its name.
    void keepsItsFontAndRemembersItsPlace()
    {
        // The fixture's window is dropped so that the position saved below is read by a freshly
        // built window.
        m_window.reset();
        // Sets a font size of 14 so that a window following Beall.BetuMeret would show it; the
        // check below requires that this window does not.
        Beall.BetuMeret = 14;
        // SaveMeret takes left, top, height and width in that order, so this saves 350 high and
        // 600 wide, which is why the size below is QSize(600, 350).
        SaveMeret(u"frm_SQL"_s, 30, 40, 350, 600);
        Tfrm_SQL window(*db);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.font().pointSize() != 14);
        QCOMPARE(window.size(), QSize(600, 350));
        QCOMPARE(window.geometry().topLeft(), QPoint(30, 40));
        // Moves the window to 50,60 so that closing it must store the new place.
        window.setGeometry(QRect(QPoint(50, 60), window.size()));
        window.close();
        int left = 0, top = 0, height = 0, width = 0;
        LoadMeret(u"frm_SQL"_s, left, top, height, width);
        // Only the top-left corner changed; the stored size is still 600 by 350.
        QCOMPARE(QRect(left, top, width, height), QRect(50, 60, 600, 350));
    }

    void lowerCaseQueryAfterBlanksShowsRows()
    {
        // Leading blanks, blank lines and a lower-case select must still be recognised as a query:
        // the window opens a result and asks no question.
        run(u"  \n\n  select adotip_nev, mertek from adotip order by adotip"_s);
        QVERIFY(m_prompt->asked().isEmpty());
        QVERIFY(m_window->result()->isOpen());
        QCOMPARE(m_window->pages()->currentIndex(), int(Tfrm_SQL::PageEredmeny));
        QCOMPARE(m_window->result()->rowCount(), 3);
        // The rows are ordered by adotip, and the first row's adotip_nev is EVA.
        QCOMPARE(m_window->result()->data(m_window->result()->index(0, 0)).toString(), u"EVA"_s);
        for (int column = 0; column < 2; ++column)
            QCOMPARE(m_window->resultGrid()->columnWidth(column), 64);
        QVERIFY(exportEnabled());

        // The next run closes the result first.
        run(u"DELETE FROM zaras;"_s);
        QVERIFY(!m_window->result()->isOpen());
        QVERIFY(!exportEnabled());
    }

    // Each row holds a script, the number of statements it must be split into (checked through the
    // progress bar's maximum), and a query that must return 1 afterwards.
    void statementsRunOneByOne_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("check"); // a count that must be 1 afterwards
        // The books hold one EVA row in adotip and four jarulektip rows, one of them with fix='I',
        // so this check is 1 + 3 = 4.
        QTest::newRow("update and delete")
            << u"UPDATE adotip SET mertek=20 WHERE adotip_nev='EVA';\n"
               u"DELETE FROM jarulektip WHERE fix='I';\n"_s
            << 2
            << u"SELECT (SELECT COUNT(*) FROM adotip WHERE mertek=20)"
               u" + (SELECT COUNT(*) FROM jarulektip) = 4"_s;
        // The quoted semicolon does not split the statement, so there is one step.
        QTest::newRow("; inside a text")
            << u"UPDATE adotip SET adotip_nev='a;b' WHERE adotip_nev='EVA';"_s << 1
            << u"SELECT COUNT(*) FROM adotip WHERE adotip_nev='a;b'"_s;
        // A trailing statement without a semicolon still counts as a step. The check needs
        // jarulektip empty and adotip down from 3 rows to 2.
        QTest::newRow("last one without ;")
            << u"DELETE FROM jarulektip; DELETE FROM adotip WHERE fix='I'"_s << 2
            << u"SELECT (SELECT COUNT(*) FROM jarulektip) = 0 AND (SELECT COUNT(*) FROM adotip) = 2"_s;
        QTest::newRow("; in a comment")
            << u"-- rates; all of them\nUPDATE adotip SET mertek=1 /* ; */;"_s << 1
            << u"SELECT COUNT(*) = 3 FROM adotip WHERE mertek=1"_s;
    }
    // A script that does not end in a query produces exactly one Uzenet message. The progress bar
    // ends full at the statement count and hidden, no result is open, and the SQL page stays
    // current.
    void statementsRunOneByOne()
    {
        QFETCH(QString, sql);
        QFETCH(int, steps);
        QFETCH(QString, check);
        run(sql);
        QCOMPARE(m_prompt->askedTexts(), QStringList{u"SQL futtatás kész."_s});
        QCOMPARE(m_prompt->asked().constFirst().kind, Ask::Uzenet);
        QCOMPARE(m_window->progressBar()->maximum(), steps);
        QCOMPARE(m_window->progressBar()->value(), steps);
        QVERIFY(m_window->progressBar()->isHidden());
        QCOMPARE(db->scalar(check).toInt(), 1);
        QVERIFY(!m_window->result()->isOpen());
        QCOMPARE(m_window->pages()->currentIndex(), int(Tfrm_SQL::PageSql));
    }

    void aScriptEndingInAQueryShowsItsRows()
    {
        // The DELETE runs first and the closing SELECT then shows what is left: 4 - 1 = 3 rows, on
        // the result page.
        run(u"DELETE FROM jarulektip WHERE fix='I';\nSELECT * FROM jarulektip;"_s);
        // The message is still shown even though a result was opened.
        QCOMPARE(m_prompt->askedTexts(), QStringList{u"SQL futtatás kész."_s});
        QVERIFY(m_window->result()->isOpen());
        QCOMPARE(m_window->result()->rowCount(), 3);
        QCOMPARE(m_window->pages()->currentIndex(), int(Tfrm_SQL::PageEredmeny));
        QVERIFY(exportEnabled());
    }

    void aSelectedLineRunsAlone()
    {
        m_window->editor()->setText(u"DELETE FROM adotip;\nselect * from jarulektip;\n"
                                    u"DELETE FROM jarulektip;"_s);
        m_window->editor()->setSelection(1, 0, 1, 25);
        QCOMPARE(m_window->editor()->selectedText(), u"select * from jarulektip;"_s);
        // Only the selected SELECT runs: the DELETEs around it leave adotip at 3 rows and
        // jarulektip at 4.
        m_window->command(u"aFuttat"_s)->trigger();
        QVERIFY(m_window->result()->isOpen());
        QCOMPARE(m_window->result()->rowCount(), 4);
        QCOMPARE(count(u"adotip"_s), 3);
        QCOMPARE(count(u"jarulektip"_s), 4);
    }

    void aFailingStatementStopsTheRun()
    {
        // The second statement names a table that does not exist, so the run stops there.
        run(u"UPDATE adotip SET mertek=99;\nUPDATE nincs_ilyen SET x=1;\nDELETE FROM adotip;"_s);
        // Only the error is asked; no completion message follows.
        QCOMPARE(m_prompt->asked().size(), 1);
        const Question &error = m_prompt->asked().constFirst();
        QCOMPARE(error.kind, Ask::Hiba);
        QVERIFY2(error.text.startsWith(u"SQL hiba:\r\n"_s), qPrintable(error.text));
        QVERIFY2(error.text.contains(u"nincs_ilyen"_s), qPrintable(error.text));
        // The statements are not wrapped in one transaction: the first UPDATE stays on all three
        // rows, and the closing DELETE never runs, otherwise the count would be 0.
        QCOMPARE(count(u"adotip"_s, u"mertek=99"_s), 3); // the first stays done
        // After a failure the bar stays visible at 1 of 3, with one statement done. isVisibleTo is
        // used because the window itself is never shown.
        QVERIFY(m_window->progressBar()->isVisibleTo(m_window.get()));
        QCOMPARE(m_window->progressBar()->value(), 1);
        QCOMPARE(m_window->progressBar()->maximum(), 3);
        // The text stays for correction, and the commands work again.
        QVERIFY(m_window->editor()->text().contains(u"nincs_ilyen"_s));
        QVERIFY(m_window->command(u"aFuttat"_s)->isEnabled());
    }

    // A transaction begun and ended by the script is the script's own; one
    // left open is undone, so neither this program nor another is locked out.
    void aTransactionLeftOpenIsRolledBack()
    {
        // BEGIN and COMMIT written in the script are left to it, so the change is kept.
        run(u"BEGIN;\nUPDATE adotip SET mertek=99;\nCOMMIT;"_s);
        QCOMPARE(m_prompt->askedTexts(), QStringList{u"SQL futtatás kész."_s});
        QCOMPARE(count(u"adotip"_s, u"mertek=99"_s), 3);

        // A lower-case begin with no commit is rolled back. It is reported as a Hiba prompt, the
        // second prompt after the first run's message, and no row keeps mertek=98.
        run(u"begin;\nUPDATE adotip SET mertek=98;"_s);
        QCOMPARE(m_prompt->asked().size(), 2);
        QCOMPARE(m_prompt->asked().constLast().kind, Ask::Hiba);
        QVERIFY(m_prompt->asked().constLast().text.contains(u"visszavonta"_s));
        QCOMPARE(count(u"adotip"_s, u"mertek=98"_s), 0);
        {
            // A fresh write transaction on the same database commits, so no open transaction or
            // lock was left behind.
            Transaction write(*db);
            db->exec(u"UPDATE adotip SET mertek=97"_s);
            write.commit();
        }
        QCOMPARE(count(u"adotip"_s, u"mertek=97"_s), 3);
    }

    void aFailingQueryStaysOnTheEditor()
    {
        // Starts on the result page so the check below shows that a failing query switches back to
        // the editor page.
        m_window->pages()->setCurrentIndex(Tfrm_SQL::PageEredmeny);
        run(u"SELECT * FROM nincs_ilyen"_s);
        QCOMPARE(m_prompt->asked().size(), 1);
        QVERIFY(m_prompt->asked().constFirst().text.startsWith(u"SQL hiba:\r\n"_s));
        QCOMPARE(m_window->pages()->currentIndex(), int(Tfrm_SQL::PageSql));
        QVERIFY(!exportEnabled());
    }

    // F5 and Ctrl+E reach the window's commands from the editor, which has
    // the focus when the window opens; Export hands over the open result.
    void keysRunAndExportFromTheEditor()
    {
        // -1 means the export callback has not been called.
        int rows = -1;
        // The callback receives the open result; fetchAll runs before rowCount so the count covers
        // all rows of the result.
        m_window->setExport([&](SqlResultModel &result) {
            result.fetchAll();
            rows = result.rowCount();
        });
        m_window->show();
        // The window must be active for the key clicks below to reach its commands.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCOMPARE(QApplication::focusWidget(), m_window->editor());
        QTest::keyClick(m_window->editor(), Qt::Key_E, Qt::ControlModifier);
        // With no result open, Ctrl+E does not reach the callback.
        QCOMPARE(rows, -1); // nothing to export yet
        m_window->editor()->setText(u"SELECT * FROM adotip"_s);
        QTest::keyClick(m_window->editor(), Qt::Key_F5);
        QVERIFY(m_window->result()->isOpen());
        // After running a query the result page is current, so focus is put back on the editor
        // before pressing Ctrl+E from it again.
        m_window->editor()->setFocus();
        QTest::keyClick(m_window->editor(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(rows, 3);
        // Exporting leaves the editor text unchanged.
        QCOMPARE(m_window->editor()->text(), u"SELECT * FROM adotip"_s);
    }

    void filesOpenSaveAndTheRememberedName()
    {
        const QString folder = locations().sqlFolder();
        const QString first = env->path(u"lekerdezes.sql"_s);
        // The file is written with CRLF line ends and accented text; after opening, the editor
        // holds LF line ends with the accents intact.
        test::writeFile(first, "SELECT 'árvíztűrő';\r\nSELECT 2;\r\n");
        // The scripted answer is the file the open dialog returns.
        m_prompt->answer(first);
        m_window->command(u"aMegnyit"_s)->trigger();
        QCOMPARE(m_prompt->asked().constFirst().kind, Ask::OpenFile);
        QCOMPARE(m_prompt->asked().constFirst().caption, u"SQL megnyitás"_s);
        // The open dialog starts in the SQL folder, with no trailing slash, unlike a first save.
        QCOMPARE(m_prompt->asked().constFirst().value.toString(), folder);
        QCOMPARE(m_prompt->asked().constFirst().extra.value(u"filter"_s).toString(),
                 u"SQL állományok (*.sql)|*.sql"_s);
        QCOMPARE(m_window->editor()->text(), u"SELECT 'árvíztűrő';\nSELECT 2;\n"_s);
        QCOMPARE(m_window->fileName(), first);

        // "Új SQL file" empties the text and keeps the name for the next save.
        m_window->command(u"aUj"_s)->trigger();
        QCOMPARE(m_window->editor()->text(), QString());
        m_window->editor()->setText(u"DELETE FROM zaras;\n"_s);
        const QString second = env->path(u"masik.sql"_s);
        m_prompt->clear();
        m_prompt->answer(second);
        m_window->command(u"aMentes"_s)->trigger();
        const Question &save = m_prompt->asked().constFirst();
        QCOMPARE(save.kind, Ask::SaveFile);
        QCOMPARE(save.caption, u"SQL mentése"_s);
        // The save dialog proposes the name remembered from the opened file, even after aUj.
        QCOMPARE(save.value.toString(), first);
        QCOMPARE(save.extra.value(u"filter"_s).toString(), u"SQL file-ok (*.sql)|*.sql"_s);
        QCOMPARE(save.extra.value(u"suffix"_s).toString(), u"sql"_s);
        // The file holds exactly the editor text, with LF line ends.
        QCOMPARE(test::readFile(second), QByteArray("DELETE FROM zaras;\n"));
        QCOMPARE(m_window->fileName(), second);
    }

    void aFirstSaveStartsInTheSqlFolderAndFailuresAreShown()
    {
        // The answer lies in a folder that does not exist, so writing the file fails.
        m_prompt->answer(env->path(u"nincs/mappa/x.sql"_s));
        m_window->command(u"aMentes"_s)->trigger();
        QCOMPARE(m_prompt->asked().size(), 2);
        // With no remembered name, the save dialog starts in the SQL folder with a trailing slash.
        QCOMPARE(m_prompt->asked()[0].value.toString(), locations().sqlFolder() + u"/"_s);
        QCOMPARE(m_prompt->asked()[1].kind, Ask::AppError);
        // A failed save remembers no name.
        QCOMPARE(m_window->fileName(), QString());

        m_prompt->clear();
        m_window->editor()->setText(u"marad"_s);
        m_prompt->answer(env->path(u"nincs.sql"_s));
        // Opening a file that does not exist is reported as AppError and leaves the editor text as
        // it was.
        m_window->command(u"aMegnyit"_s)->trigger();
        QCOMPARE(m_prompt->asked().size(), 2);
        QCOMPARE(m_prompt->asked()[1].kind, Ask::AppError);
        QCOMPARE(m_window->editor()->text(), u"marad"_s);
    }
};

QTEST_MAIN(TestSqlWindow)
#include "test_sql_window.moc"
