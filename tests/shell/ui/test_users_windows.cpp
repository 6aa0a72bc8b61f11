// The login, the user list and the user editor, driven offscreen on real books.
#include "foundation/beall.h"
#include "foundation/error.h"
#include "foundation/paged_table_model.h"
#include "foundation/ui/data_grid.h"
#include "shell/ui/felhasznalo_szerkeszt.h"
#include "shell/ui/felhasznalo_window.h"
#include "shell/ui/login_dialog.h"
#include "shell/users.h"
#include "support/books_fixture.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;
using test::captions;
using test::field;

namespace {

// Sets the text directly, without key events, so no focus change or Enter handling happens on the
// way.
void type(QWidget *dialog, const char *name, const QString &text)
{
    field<QLineEdit>(dialog, name)->setText(text);
}

// Emits the button's click as a user's press would, running whatever the dialog does on OK, Mégsem
// or the password button.
void click(QWidget *dialog, const char *name)
{
    field<QPushButton>(dialog, name)->click();
}

} // namespace

// Each test function gets fresh books through BooksFixture, whose db member all the helpers use,
// plus a scripted prompt that records every box and input the windows show and answers them from a
// queue.
class TestUsersWindows : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> m_prompt;

    // Writes a user straight through FelhasznaloMentes with the password given, so a test starts
    // from a known row; the two rights are passed as the "I"/"N" text the tests compare against.
    void addUser(const QString &kod, const QString &nev, const QString &jelszo,
                 const QString &admin, const QString &torzs)
    {
        Felhasznalo user;
        user.felhasznalo = kod;
        user.felhasznalo_nev = nev;
        user.rendszergazda = admin;
        user.torzsszerkeszt = torzs;
        FelhasznaloMentes(*db, user, jelszo);
    }
    // The stored hash is compared before and after a step to tell whether the password was
    // rewritten; value() requires the user to exist.
    QString hashOf(const QString &kod) { return FelhasznaloOlvas(*db, kod).value().jelszo; }
    // Runs the login with the step played on it; what Belepes returned.
    bool login(const std::function<void(Tfrm_Login *)> &step)
    {
        // The step is registered before Belepes runs, so it is played on the login dialog that
        // Belepes opens modally.
        test::OnModal<Tfrm_Login> onLogin(step);
        const bool admitted = Belepes(nullptr, *db);
        // QVERIFY returns from the function it stands in, which here returns bool; wrapping it in
        // a void lambda lets a failed check only record the failure while the result is still
        // returned.
        [&] { QVERIFY(onLogin.ran()); }();
        return admitted;
    }
    // Opens the editor from the list's command and plays the step on it.
    void editFromList(Tfrm_Felhasznalo &list, const char *command,
                      const std::function<void(Tfrm_FelhasznaloSzerkeszt *)> &step)
    {
        // As in login, the step is set up before the command fires, because the editor opens
        // modally from inside trigger().
        test::OnModal<Tfrm_FelhasznaloSzerkeszt> onEditor(step);
        list.command(QString::fromLatin1(command))->trigger();
        QVERIFY(onEditor.ran());
    }

private Q_SLOTS:
    // Each test starts from new books that already hold the rendszergazda user, which later tests
    // count on, plus anna with password Titok, no administrator right and the right to edit the
    // base data.
    void init()
    {
        openBooks(u"userswindows"_s);
        m_prompt = std::make_unique<test::ScriptedPrompt>();
        addUser(u"anna"_s, u"Kiss Anna"_s, u"Titok"_s, u"N"_s, u"I"_s);
    }
    void cleanup()
    {
        m_prompt.reset();
        closeBooks();
    }

    // The global rights are set opposite to anna's, so the end state can only come from copying
    // her row on a successful login.
    void loginAdmitsExactlyAndCopiesTheRights()
    {
        Beall.rendszergazda = true;
        Beall.torzsszerkeszt = false;
        const bool admitted = login([&](Tfrm_Login *dialog) {
            QCOMPARE(dialog->windowTitle(), u"Belépés azonosítás"_s);
            QCOMPARE(field<QLineEdit>(dialog, "edJelszo")->echoMode(), QLineEdit::Password);
            // "Anna" differs from the stored "anna" only in case, and the first attempt is
            // refused, so the user code is matched exactly.
            type(dialog, "edFelhasznalo", u"Anna"_s);
            type(dialog, "edJelszo", u"Titok"_s);
            QCOMPARE(field<QLineEdit>(dialog, "edJelszo")->displayText(), u"*****"_s);
            click(dialog, "btnOk");
            // A refusal shows one box and keeps the dialog open, with the password focused and
            // selected so it can be retyped.
            QCOMPARE(m_prompt->askedTexts(),
                     QStringList{u"Érvénytelen felhasználó, vagy jelszó"_s});
            QVERIFY(dialog->isVisible());
            QVERIFY(field<QLineEdit>(dialog, "edJelszo")->hasFocus());
            QCOMPARE(field<QLineEdit>(dialog, "edJelszo")->selectedText(), u"Titok"_s);
            type(dialog, "edFelhasznalo", u"anna"_s);
            // A password that differs only in case is refused as well; that is the second box.
            type(dialog, "edJelszo", u"titok"_s);
            click(dialog, "btnOk");
            QCOMPARE(m_prompt->asked().size(), 2);
            QVERIFY(dialog->isVisible());
            type(dialog, "edJelszo", u"Titok"_s);
            // The correct pair closes the dialog without another box, which the count of 2 after
            // the login confirms.
            click(dialog, "btnOk");
        });
        QVERIFY(admitted);
        QCOMPARE(m_prompt->asked().size(), 2);
        QVERIFY(!Beall.rendszergazda);
        QVERIFY(Beall.torzsszerkeszt);
    }

    // Typed as a user does: Enter moves from field to field and presses OK.
    void theDeliveredAdministratorLogsIn()
    {
        // Enter moves from the user field to the password and from the password to OK, and Enter
        // on OK admits the user; the account in new books logs in with its own name as password.
        QVERIFY(login([](Tfrm_Login *dialog) {
            QCOMPARE(QApplication::focusWidget(), field<QLineEdit>(dialog, "edFelhasznalo"));
            QTest::keyClicks(QApplication::focusWidget(), u"rendszergazda"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), field<QLineEdit>(dialog, "edJelszo"));
            QTest::keyClicks(QApplication::focusWidget(), u"rendszergazda"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), field<QPushButton>(dialog, "btnOk"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }));
        QVERIFY(m_prompt->asked().isEmpty());
        QVERIFY(Beall.rendszergazda);
    }

    // One row leaves through the Mégsem button and one through the window's close box; both must
    // make Belepes return false without a box.
    void cancelOrCloseRefuses_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Mégsem") << false;
        QTest::newRow("close box") << true;
    }
    void cancelOrCloseRefuses()
    {
        QFETCH(bool, closeBox);
        QVERIFY(!login([&](Tfrm_Login *dialog) {
            type(dialog, "edFelhasznalo", u"anna"_s);
            type(dialog, "edJelszo", u"Titok"_s);
            if (closeBox)
                dialog->close();
            else
                click(dialog, "btnMegsem");
        }));
        QVERIFY(m_prompt->asked().isEmpty());
    }

    // With the user table dropped, Belepes must throw Error; no OnModal step is set, so the throw
    // has to come before the dialog is shown.
    void anUnreadableUserTableFailsBeforeAsking()
    {
        db->exec(u"DROP TABLE felhasznalo"_s);
        QVERIFY_THROWS_EXCEPTION(Error, Belepes(nullptr, *db));
    }

    // Answers are queued in order for the two password inputs; with a wrong login password none
    // are queued because no input is asked, and an empty first answer is refused before the second
    // input.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("typed");        // the password typed at login
        QTest::addColumn<QVariantList>("answers"); // to the two inputs; invalid = cancel
        QTest::addColumn<QStringList>("told");     // the texts of the boxes shown
        QTest::addColumn<bool>("changed");
        const QString done = u"Jelszó változtatás kész."_s;
        QTest::newRow("changed") << u"Titok"_s << QVariantList{u"Uj-1"_s, u"Uj-1"_s}
                                 << QStringList{done} << true;
        QTest::newRow("wrong password first")
            << u"titok"_s << QVariantList{}
            << QStringList{u"Érvénytelen felhasználó, vagy jelszó"_s} << false;
        QTest::newRow("differing") << u"Titok"_s << QVariantList{u"Uj-1"_s, u"Uj-2"_s}
                                   << QStringList{u"A megadott jelszavak nem egyezőek"_s} << false;
        QTest::newRow("empty refused") << u"Titok"_s << QVariantList{QString()}
                                       << QStringList{u"Az új jelszó nem lehet üres."_s} << false;
        QTest::newRow("first cancelled")
            << u"Titok"_s << QVariantList{QVariant()} << QStringList{} << false;
        QTest::newRow("second cancelled")
            << u"Titok"_s << QVariantList{u"Uj-1"_s, QVariant()} << QStringList{} << false;
    }
    // Each row presses the password-change button and then leaves with Mégsem, so Belepes returns
    // false whether or not the change went through.
    void passwordChange()
    {
        QFETCH(QString, typed);
        QFETCH(QVariantList, answers);
        QFETCH(QStringList, told);
        QFETCH(bool, changed);
        const QString before = hashOf(u"anna"_s);
        for (const QVariant &answer : answers)
            m_prompt->answer(answer);
        QVERIFY(!login([&](Tfrm_Login *dialog) {
            type(dialog, "edFelhasznalo", u"anna"_s);
            type(dialog, "edJelszo", typed);
            click(dialog, "btnUjJelszo");
            QVERIFY(dialog->isVisible()); // the user still logs in with OK
            click(dialog, "btnMegsem");
        }));
        // No answer may be left over, so the window asked exactly as many inputs as the row
        // scripted.
        QCOMPARE(m_prompt->pendingAnswers(), 0);
        QStringList boxes;
        // Questions of the Maszk kind are the password inputs, each checked to have an empty
        // "mask" extra; everything else is a box whose text is collected and compared with the
        // row's list.
        for (const Question &question : m_prompt->asked()) {
            if (question.kind == Ask::Maszk)
                QVERIFY(question.extra.value(u"mask"_s).toString().isEmpty());
            else
                boxes << question.text;
        }
        QCOMPARE(boxes, told);
        if (!answers.isEmpty()) {
            QCOMPARE(m_prompt->asked()[0].caption, u"Jelszó megadása"_s);
            QCOMPARE(m_prompt->asked()[0].text, u"Add meg az új jelszót"_s);
        }
        if (answers.size() > 1) {
            QCOMPARE(m_prompt->asked()[1].caption, u"Megerősítés"_s);
            QCOMPARE(m_prompt->asked()[1].text, u"Add újra az új jelszót"_s);
        }
        // A change shows as a new hash: only then does Uj-1 identify anna, and only without it
        // does Titok still work.
        QCOMPARE(hashOf(u"anna"_s) != before, changed);
        QCOMPARE(Azonosit(*db, u"anna"_s, u"Uj-1"_s).has_value(), changed);
        QCOMPARE(Azonosit(*db, u"anna"_s, u"Titok"_s).has_value(), !changed);
    }

    void theListsLayoutCommandsAndPictures()
    {
        Tfrm_Felhasznalo list(*db);
        QCOMPARE(list.windowTitle(), u"Felhasználók adatai"_s);
        // "|" in the captions stands for a separator between the actions.
        QCOMPARE(captions(list.findChild<QToolBar *>(u"ToolBar1"_s)->actions()),
                 (QStringList{u"Új"_s, u"Szerkeszt"_s, u"Töröl"_s, u"|"_s, u"Bezár"_s}));
        QCOMPARE(
            captions(list.popupMenu()->actions()),
            (QStringList{u"Új Felhasználó"_s, u"Szerkeszt"_s, u"Töröl"_s, u"|"_s, u"Bezár"_s}));
        QCOMPARE(list.popupMenu()->actions()[0]->shortcut(), QKeySequence(Qt::Key_Insert));
        const QList<std::pair<QString, QKeySequence>> commands{
            {u"aUj"_s, QKeySequence(Qt::Key_Insert)},
            {u"aSzerkeszt"_s, QKeySequence(Qt::Key_F2)},
            {u"aTorol"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {u"aBezar"_s, QKeySequence(Qt::Key_Escape)}};
        // Every list command is found by name, has its shortcut, and uses its text as the tooltip.
        for (const auto &[name, key] : commands) {
            QAction *action = list.command(name);
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->shortcut(), key);
            QCOMPARE(action->toolTip(), action->text());
        }
        QStringList titles;
        for (int column = 0; column < list.model()->columnCount(); ++column)
            titles << list.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, (QStringList{u"kód"_s, u"felhasználó"_s, u"rendszergazda"_s,
                                      u"törzs.szerkeszt"_s}));

        list.resize(700, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The flag columns keep their width (90 pixels, or their title's where
        // the font needs more); the other two share the rest, a third and two.
        DataGrid *grid = list.grid();
        // Both flag columns must share one width of at least 90 pixels, whatever the font makes
        // it.
        const int flag = grid->columnWidth(2);
        QVERIFY(flag >= 90);
        QCOMPARE(grid->columnWidth(3), flag);
        // The two text columns split what remains after the two flag columns and 18 more pixels:
        // with a 600 pixel grid and 90 pixel flags the share is 402, giving int(132.66) = 132 and
        // int(269.34) = 269.
        const int share = grid->width() - 2 * flag - 18;
        QCOMPARE(grid->columnWidth(0), int(share * 0.33));
        QCOMPARE(grid->columnWidth(1), int(share * 0.67));
        const int before = grid->width();
        list.resize(900, 300);
        // QTRY waits until the grid has taken the wider size; the flag width must stay the same
        // and only the name column is recomputed from the new share.
        QTRY_VERIFY(grid->width() > before);
        QCOMPARE(grid->columnWidth(2), flag);
        QCOMPARE(grid->columnWidth(1), int((grid->width() - 2 * flag - 18) * 0.67));

        // anna (rendszergazda "N") comes first in code order: a red cross 32
        // pixels in, the administrator's row below it a green tick; nothing
        // drawn left of the picture.
        QCOMPARE(list.model()->value(0, u"felhasznalo"_s).toString(), u"anna"_s);
        // The check reads painted pixels from one grab of the viewport: colouredIn scans the given
        // horizontal pixel range of a cell over its first 16 rows, stopping at the cell's bottom.
        const QImage image = grid->viewport()->grab().toImage();
        const auto colouredIn = [&](int row, int column, int from, int to, auto test) {
            const QRect cell = grid->visualRect(list.model()->index(row, column));
            for (int x = cell.left() + from; x < cell.left() + to; ++x)
                for (int y = cell.top(); y < cell.top() + 16 && y <= cell.bottom(); ++y)
                    if (test(image.pixelColor(x, y)))
                        return true;
            return false;
        };
        const auto red = [](QColor c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; };
        const auto green = [](QColor c) {
            return c.green() > 100 && c.red() < 120 && c.blue() < 60;
        };
        // anna, without the administrator right, shows red between 32 and 48 pixels and nothing
        // red before that; rendszergazda's row and anna's base-data flag show green.
        QVERIFY(colouredIn(0, 2, 32, 48, red));
        QVERIFY(!colouredIn(0, 2, 0, 32, red));
        QVERIFY(colouredIn(1, 2, 32, 48, green));
        QVERIFY(colouredIn(0, 3, 32, 48, green));
    }

    void aTitleClickOrdersByItsColumn()
    {
        // zoli's name starts with Á, so sorting by the name column must put it before Kiss Anna,
        // while sorting by code puts it last.
        addUser(u"zoli"_s, u"Ábel Zoltán"_s, u"x"_s, u"N"_s, u"N"_s);
        Tfrm_Felhasznalo list(*db);
        const auto codes = [&] {
            QStringList list_;
            for (int row = 0; row < list.model()->rowCount(); ++row)
                list_ << list.model()->value(row, u"felhasznalo"_s).toString();
            return list_;
        };
        QCOMPARE(codes(), (QStringList{u"anna"_s, u"rendszergazda"_s, u"zoli"_s}));
        // A title click is raised as the grid's signal rather than a mouse press, and must make
        // column 1 the sort column and reorder the rows.
        Q_EMIT list.grid()->titleClicked(1);
        QCOMPARE(list.model()->sortColumn(), 1);
        QCOMPARE(codes(), (QStringList{u"zoli"_s, u"anna"_s, u"rendszergazda"_s}));
    }

    // A new user is saved only after both password fields are filled and equal: the first OK
    // without passwords and the second with abc/abd each show one box and keep the editor open.
    void aNewUserNeedsMatchingPasswords()
    {
        Tfrm_Felhasznalo list(*db);
        editFromList(list, "aUj", [&](Tfrm_FelhasznaloSzerkeszt *editor) {
            QCOMPARE(editor->windowTitle(), u"Felhasználó adatainak szerkesztése"_s);
            QVERIFY(!field<QCheckBox>(editor, "cbRendszergazda")->isChecked());
            QVERIFY(!field<QCheckBox>(editor, "cbTorzsszerkeszt")->isChecked());
            type(editor, "edFelhasznalo", u"Bela"_s);
            type(editor, "edFelhasznaloNev", u"Nagy Béla"_s);
            field<QCheckBox>(editor, "cbRendszergazda")->setChecked(true);
            click(editor, "btnOk");
            QCOMPARE(m_prompt->askedTexts(), QStringList{u"Hiányos adat megadás"_s});
            type(editor, "edJelszo", u"abc"_s);
            type(editor, "edJelszo2", u"abd"_s);
            QCOMPARE(field<QLineEdit>(editor, "edJelszo")->displayText(), u"***"_s);
            QCOMPARE(field<QLineEdit>(editor, "edJelszo2")->displayText(), u"***"_s);
            click(editor, "btnOk");
            QCOMPARE(m_prompt->askedTexts().last(), u"Hibás jelszó megadás"_s);
            QVERIFY(editor->isVisible());
            type(editor, "edJelszo2", u"abc"_s);
            click(editor, "btnOk");
        });
        // The successful third OK adds no box, so exactly the two refusals were shown.
        QCOMPARE(m_prompt->asked().size(), 2);
        const Felhasznalo bela = FelhasznaloOlvas(*db, u"Bela"_s).value();
        QCOMPARE(bela.felhasznalo_nev, u"Nagy Béla"_s);
        QCOMPARE(bela.rendszergazda, u"I"_s);
        QCOMPARE(bela.torzsszerkeszt, u"N"_s);
        QVERIFY(Azonosit(*db, u"Bela"_s, u"abc"_s));
        // After saving, the list's current row moves to the new user.
        QCOMPARE(list.model()->value(list.grid()->currentRow(), u"felhasznalo"_s).toString(),
                 u"Bela"_s);
    }

    // Empty password fields in the editor mean the stored hash is kept, so changing only the name
    // leaves anna's password as it was.
    void editingOnlyTheNameKeepsThePassword()
    {
        const QString hash = hashOf(u"anna"_s);
        Tfrm_Felhasznalo list(*db);
        QVERIFY(list.grid()->selectKey(u"anna"_s));
        editFromList(list, "aSzerkeszt", [&](Tfrm_FelhasznaloSzerkeszt *editor) {
            QCOMPARE(field<QLineEdit>(editor, "edFelhasznalo")->text(), u"anna"_s);
            QVERIFY(field<QCheckBox>(editor, "cbTorzsszerkeszt")->isChecked());
            QCOMPARE(field<QLineEdit>(editor, "edJelszo")->text(), QString());
            QCOMPARE(field<QLineEdit>(editor, "edJelszo2")->text(), QString());
            type(editor, "edFelhasznaloNev", u"Kiss Anna Mária"_s);
            click(editor, "btnOk");
        });
        QVERIFY(m_prompt->asked().isEmpty());
        QCOMPARE(FelhasznaloOlvas(*db, u"anna"_s)->felhasznalo_nev, u"Kiss Anna Mária"_s);
        QCOMPARE(hashOf(u"anna"_s), hash);
        QCOMPARE(list.model()->value(list.grid()->currentRow(), u"felhasznalo_nev"_s).toString(),
                 u"Kiss Anna Mária"_s);
    }

    // Saving a new user under an existing code is refused with a box starting "Hiányos adat
    // megadás"; the editor keeps what was typed, and after Mégsem the table still holds only anna
    // and rendszergazda.
    void aTakenCodeStaysInEditMode()
    {
        Tfrm_Felhasznalo list(*db);
        editFromList(list, "aUj", [&](Tfrm_FelhasznaloSzerkeszt *editor) {
            type(editor, "edFelhasznalo", u"anna"_s);
            type(editor, "edFelhasznaloNev", u"Másik Anna"_s);
            type(editor, "edJelszo", u"x"_s);
            type(editor, "edJelszo2", u"x"_s);
            click(editor, "btnOk");
            QCOMPARE(m_prompt->asked().size(), 1);
            QVERIFY(m_prompt->asked()[0].text.startsWith(u"Hiányos adat megadás"_s));
            QVERIFY(editor->isVisible());
            QCOMPARE(field<QLineEdit>(editor, "edFelhasznaloNev")->text(), u"Másik Anna"_s);
            click(editor, "btnMegsem");
        });
        QCOMPARE(FelhasznaloOlvas(*db, u"anna"_s)->felhasznalo_nev, u"Kiss Anna"_s);
        QCOMPARE(db->scalar(u"SELECT COUNT(*) FROM felhasznalo"_s).toInt(), 2);
    }

    void enterAndDoubleClickEdit()
    {
        Tfrm_Felhasznalo list(*db);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        // Each pass sets up its own OnModal, so the Return key and the grid's rowActivated signal
        // must each open the editor once; Mégsem closes it before the next pass.
        for (const bool doubleClick : {false, true}) {
            test::OnModal<Tfrm_FelhasznaloSzerkeszt> onEditor(
                [](Tfrm_FelhasznaloSzerkeszt *editor) { click(editor, "btnMegsem"); });
            if (doubleClick)
                Q_EMIT list.grid()->rowActivated();
            else
                QTest::keyClick(list.grid(), Qt::Key_Return);
            QVERIFY(onEditor.ran());
        }
    }

    // Another program renames the user while the list shows it: neither the
    // editor nor the deletion touches the renamed row.
    void aUserChangedMeanwhileIsLeftAlone()
    {
        // shown() reads the code of the row the list's current row points at.
        Tfrm_Felhasznalo list(*db);
        const auto shown = [&] {
            return list.model()->value(list.grid()->currentRow(), u"felhasznalo"_s).toString();
        };
        QVERIFY(list.grid()->selectKey(u"anna"_s));
        QCOMPARE(shown(), u"anna"_s);
        // The rename goes straight to the database while the list still shows anna.
        db->exec(u"UPDATE felhasznalo SET felhasznalo='panna' WHERE felhasznalo='anna'"_s);
        // No editor step is registered: the edit command must stop with the changed-meanwhile box
        // and open nothing.
        list.command(u"aSzerkeszt"_s)->trigger();
        QCOMPARE(m_prompt->askedTexts(), QStringList{changedMeanwhileText()});
        m_prompt->clear();
        // The list now holds the row under its new code panna, which is selected before the row is
        // renamed back underneath it.
        QVERIFY(list.grid()->selectKey(u"panna"_s));
        QCOMPARE(shown(), u"panna"_s);
        db->exec(u"UPDATE felhasznalo SET felhasznalo='anna' WHERE felhasznalo='panna'"_s);
        // The deletion question is answered yes, yet the changed row is found and anna survives.
        m_prompt->answer(true);
        list.command(u"aTorol"_s)->trigger();
        QCOMPARE(m_prompt->askedTexts(),
                 (QStringList{u"Valóban töröljem a sort?"_s, changedMeanwhileText()}));
        QVERIFY(FelhasznaloOlvas(*db, u"anna"_s));
    }

    // A "no" to the Kerdes box titled Megerősítés leaves the row; a "yes" deletes it even when it
    // is the only administrator, leaving anna as the single row and current.
    void deletionAsksFirst()
    {
        Tfrm_Felhasznalo list(*db);
        QVERIFY(list.grid()->selectKey(u"rendszergazda"_s));
        m_prompt->answer(false);
        list.command(u"aTorol"_s)->trigger();
        QCOMPARE(m_prompt->asked().size(), 1);
        QCOMPARE(m_prompt->asked()[0].kind, Ask::Kerdes);
        QCOMPARE(m_prompt->asked()[0].caption, u"Megerősítés"_s);
        QCOMPARE(m_prompt->asked()[0].text, u"Valóban töröljem a sort?"_s);
        QVERIFY(FelhasznaloOlvas(*db, u"rendszergazda"_s));
        // Even the last administrator goes, once confirmed.
        m_prompt->answer(true);
        list.command(u"aTorol"_s)->trigger();
        QVERIFY(!FelhasznaloOlvas(*db, u"rendszergazda"_s));
        QCOMPARE(list.model()->rowCount(), 1);
        QCOMPARE(list.grid()->currentRow(), 0);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, calling init and
// cleanup around each one.
QTEST_MAIN(TestUsersWindows)
#include "test_users_windows.moc"
