/*
 * Drives the two type catalogue windows, Tfrm_TorzsAdoTip and Tfrm_TorzsJarulekTip, through Qt
 * Test on books that init opens and cleanup closes around every test function. Most tests call
 * ChooseAdoTip or ChooseJarulekTip and let a test::OnModal callback act inside the modal window.
 * Afterwards they check the returned key, the name written back through the reference argument,
 * and the table rows read with keyOf and names. Editor dialogs are reached by an OnModal nested
 * inside the catalogue's callback. test::ScriptedPrompt holds the answers queued with answer() and
 * the questions asked.
 */
#include "foundation/database.h"
#include "foundation/paged_table_model.h"
#include "ledgers/ui/type_catalogue_window.h"
#include "ledgers/ui/type_editor_dialog.h"
#include "support/books_fixture.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace kalmira;
using namespace Qt::StringLiterals;
using test::captions;

namespace {

// Sends only a key press, synchronously and straight to target rather than to the focus widget,
// with text chosen by the caller, so Qt::Key_Aacute can carry "Á" and a shifted S can carry "S".
void typeKey(QWidget *target, Qt::Key key, const QString &text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
}

// The offscreen platform gives the activation back to no window when a
// dialog over it closes; a desktop gives it back to the window below.
void reactivate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

// QTest calls init before and cleanup after each test function, so every test works on books
// opened anew by openBooks and may change rows freely.
class TestTypeCatalogueWindow : public QObject, test::BooksFixture
{
    Q_OBJECT

    int keyOf(const QString &table, const QString &name)
    {
        // The key column carries the table's own name and the name column adds "_nev": for
        // "adotip" this runs SELECT adotip FROM adotip WHERE adotip_nev=:n. Only the name is
        // bound, and no matching row gives a null value, which toInt turns into 0.
        return db->scalar(u"SELECT %1 FROM %1 WHERE %1_nev=:n"_s.arg(table), {{u"n"_s, name}})
            .toInt();
    }
    // Ordered by the key column, so last() is the row with the highest key, which
    // editorSavesOrStaysOpen expects to be the type it just saved.
    QStringList names(const QString &table)
    {
        QSqlQuery q = db->exec(u"SELECT %1_nev FROM %1 ORDER BY %1"_s.arg(table));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private Q_SLOTS:
    void init() { openBooks(u"catalogue"_s); }
    void cleanup() { closeBooks(); }

    // One row per catalogue. The panel caption ends in two spaces and is compared exactly. Only
    // the delete command's caption differs between the sides; its tooltip, checked below, is the
    // same for both.
    void layoutAndCommandsOfBothSides_data()
    {
        QTest::addColumn<bool>("contributions");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("nameTitle");
        QTest::addColumn<QString>("deleteCaption");
        QTest::newRow("taxes") << false << u"Adó típusok"_s << u"Adó típusok  "_s << u"adótípus"_s
                               << u"Törlöl"_s;
        QTest::newRow("contributions") << true << u"Járulék típusok"_s << u"Járulék típusok  "_s
                                       << u"járuléktípus"_s << u"Sor törlése"_s;
    }
    void layoutAndCommandsOfBothSides()
    {
        QFETCH(bool, contributions);
        QFETCH(QString, deleteCaption);
        // Held through the base type, so both catalogues are checked through the same accessors,
        // model() and popupMenu() among them.
        std::unique_ptr<TypeCatalogueWindow> window;
        if (contributions)
            window = std::make_unique<Tfrm_TorzsJarulekTip>(*db);
        else
            window = std::make_unique<Tfrm_TorzsAdoTip>(*db);
        // QTEST compares with the column of the current data row by name, so caption, panel and
        // nameTitle need no QFETCH; deleteCaption is fetched because it goes into the expected
        // lists.
        QTEST(window->windowTitle(), "caption");
        QTEST(window->findChild<QLabel *>(u"PanelCim"_s)->text(), "panel");
        QTEST(window->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              "nameTitle");
        QCOMPARE(window->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 u"mérték"_s);
        QCOMPARE(captions(window->findChild<QToolBar *>(u"ToolBar1"_s)->actions()),
                 (QStringList{u"Új sor"_s, u"Szerkeszt"_s, deleteCaption, u"|"_s, u"Elfogad"_s,
                              u"Bezár"_s}));
        // The popup repeats the toolbar's commands and adds Kereső between two "|" entries, which
        // the toolbar does not list.
        QCOMPARE(captions(window->popupMenu()->actions()),
                 (QStringList{u"Új sor"_s, u"Szerkeszt"_s, deleteCaption, u"|"_s, u"Kereső"_s,
                              u"|"_s, u"Elfogad"_s, u"Bezár"_s}));
        QVERIFY(test::wearsMenuLook(window->popupMenu()));
        // Each entry is object name, tooltip and shortcut; aTorol's tooltip stays "Sor törlése"
        // even on the side whose visible caption differs.
        const QList<std::tuple<QString, QString, QKeySequence>> commands{
            {u"aUj"_s, u"Új sor"_s, QKeySequence(Qt::Key_Insert)},
            {u"aSzerkeszt"_s, u"Szerkeszt"_s, QKeySequence(Qt::Key_F2)},
            {u"aTorol"_s, u"Sor törlése"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {u"aKereso"_s, u"Ugrás a keresőbe"_s, QKeySequence(Qt::CTRL | Qt::Key_F)},
            {u"aElfogad"_s, u"Elfogad"_s, QKeySequence(Qt::Key_Return)},
            {u"aBezar"_s, u"Bezár"_s, QKeySequence(Qt::Key_Escape)}};
        for (const auto &[name, hint, key] : commands) {
            const auto *action = window->findChild<QAction *>(name);
            // Checked before use, so a missing action fails with its object name instead of being
            // dereferenced as null.
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->toolTip(), hint);
            QCOMPARE(action->shortcut(), key);
        }
    }

    void pickingReturnsTheAcceptedType()
    {
        // Opening with an existing key makes that row current, which the callback checks before
        // accepting.
        const int start = keyOf(u"adotip"_s, u"Iparűzési adó"_s);
        test::OnModal<Tfrm_TorzsAdoTip> pick([](Tfrm_TorzsAdoTip *window) {
            QCOMPARE(window->currentName(), u"Iparűzési adó"_s);
            // Return on the grid accepts the current row: the call returns its key and replaces
            // the "old" name with the row's name.
            QTest::keyClick(window->grid(), Qt::Key_Return);
        });
        QString name = u"old"_s;
        QCOMPARE(ChooseAdoTip(nullptr, *db, start, name), start);
        // ran() proves the callback really acted inside the modal window, so the return value
        // comes from the Return key.
        QVERIFY(pick.ran());
        QCOMPARE(name, u"Iparűzési adó"_s);
    }

    void closingReturnsMinusOneAndKeepsTheName()
    {
        test::OnModal<Tfrm_TorzsJarulekTip> close([](Tfrm_TorzsJarulekTip *window) {
            // No such key: the first type by name is current.
            QCOMPARE(window->currentName(), u"Egészségbizt. járulék"_s);
            QTest::keyClick(window->grid(), Qt::Key_Escape);
        });
        QString name = u"old"_s;
        // Escape closes without accepting: the result is -1 and the name argument keeps its
        // previous value "old".
        QCOMPARE(ChooseJarulekTip(nullptr, *db, -1, name), -1);
        QVERIFY(close.ran());
        QCOMPARE(name, u"old"_s);
    }

    void acceptingAnEmptyCatalogueGivesZero()
    {
        // Emptied first, so no row can be current when the catalogue opens.
        db->exec(u"DELETE FROM jarulektip"_s);
        test::OnModal<Tfrm_TorzsJarulekTip> accept([](Tfrm_TorzsJarulekTip *window) {
            window->findChild<QAction *>(u"aElfogad"_s)->trigger();
        });
        QString name = u"old"_s;
        // Accepting with no row gives 0 and clears the name, unlike closing, which gives -1 and
        // leaves the name alone.
        QCOMPARE(ChooseJarulekTip(nullptr, *db, -1, name), 0);
        QVERIFY(accept.ran());
        QCOMPARE(name, QString());
    }

    void typingSearchesInTheCurrentOrder()
    {
        // The two extra rows give the name search and the rate search targets of their own, with a
        // leading accented letter and a two-digit rate.
        db->exec(
            u"INSERT INTO adotip (adotip_nev, mertek) VALUES ('Áfa', 27), ('szolidaritási', 4)"_s);
        Tfrm_TorzsAdoTip window(*db);
        window.show();
        // Waiting for activation lets the focus moves below be read from
        // QApplication::focusWidget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit *search = window.searchBox();
        QTableView *grid = window.grid();
        grid->setFocus();

        // A printable key on the grid moves the focus into the search box and starts a new search.
        // The shifted "S" arrives lowercased as "s", the caret sits after it at 1, and
        // szolidaritási becomes current.
        typeKey(grid, Qt::Key_S, u"S"_s, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->text(), u"s"_s);
        QCOMPARE(search->cursorPosition(), 1);
        QCOMPARE(window.currentName(), u"szolidaritási"_s);
        // keyClicks goes to the search box itself and appends, giving "szo"; the row stays on
        // szolidaritási.
        QTest::keyClicks(search, u"zo"_s);
        QCOMPARE(window.currentName(), u"szolidaritási"_s);
        // Down leaves the search box and hands the focus back to the grid.
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), grid);

        typeKey(grid, Qt::Key_0, u"0"_s); // no search, the grid keeps the key
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(search->text(), u"szo"_s);

        // A new letter typed on the grid replaces the old text rather than appending: "szo"
        // becomes "á", and Áfa is found.
        typeKey(grid, Qt::Key_Aacute, u"Á"_s, Qt::ShiftModifier);
        QCOMPARE(search->text(), u"á"_s);
        QCOMPARE(window.currentName(), u"Áfa"_s);
        QTest::keyClicks(search, u"x"_s); // nothing matches: the row stays
        QCOMPARE(window.currentName(), u"Áfa"_s);

        // A title click orders by the rate and hands the focus to the search box.
        QHeaderView *header = grid->horizontalHeader();
        grid->setFocus();
        // Clicking 5 pixels inside the left edge of section 1, halfway down, hits the "mérték"
        // column rather than the border between sections. The grid held the focus first, so the
        // move to the search box is the click's doing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(window.model()->sortField(), u"mertek"_s);
        QCOMPARE(QApplication::focusWidget(), search);
        // The whole text is selected, so the "2" typed next replaces "áx" instead of being
        // appended.
        QCOMPARE(search->selectedText(), search->text());
        QTest::keyClicks(search, u"2"_s);
        // In rate order, "2" lands on Iparűzési adó and "27" on Áfa, whose rate is 27.
        QCOMPARE(window.currentName(), u"Iparűzési adó"_s);
        QTest::keyClicks(search, u"7"_s); // 27
        QCOMPARE(window.currentName(), u"Áfa"_s);
        search->setText(u"abc"_s); // no number: the row stays
        QCOMPARE(window.currentName(), u"Áfa"_s);

        grid->setFocus();
        // Ctrl+F selects the box's whole text, here the "abc" set above, so typing starts over.
        QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->selectedText(), u"abc"_s);
    }

    void editorSavesOrStaysOpen()
    {
        // No answers are queued; the prompt only records the message the editor shows when the
        // rate is rejected.
        test::ScriptedPrompt prompt;
        // Set only on the inner callback's last line. A failing check inside it returns from the
        // lambda early, so editorRan stays false and the outer QVERIFY catches it even though
        // editor.ran() passed.
        bool editorRan = false;
        test::OnModal<Tfrm_TorzsAdoTip> catalogue([&](Tfrm_TorzsAdoTip *window) {
            test::OnModal<Tfrm_TorzsAdoTip_Szerkeszt> editor(
                [&](Tfrm_TorzsAdoTip_Szerkeszt *dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Adótípus szerkesztés"_s);
                    dialog->findChild<QLineEdit *>(u"edNev"_s)->setText(u"Helyi adó"_s);
                    // A comma decimal with a trailing letter is rejected: OK keeps the dialog open
                    // and shows one message whose two lines are joined by "\r\n".
                    dialog->findChild<QLineEdit *>(u"edMertek"_s)->setText(u"1,5x"_s);
                    dialog->findChild<QCheckBox *>(u"cbFix"_s)->setChecked(true);
                    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnOk"_s), Qt::LeftButton);
                    QVERIFY(dialog->isVisible());
                    QCOMPARE(
                        prompt.askedTexts(),
                        QStringList{u"Hiányos, vagy hibás adatmegadás\r\nNem megfelelő érték."_s});
                    // The comma form "1,5" is accepted and stored as 1.5, as the final query
                    // shows.
                    dialog->findChild<QLineEdit *>(u"edMertek"_s)->setText(u"1,5"_s);
                    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnOk"_s), Qt::LeftButton);
                    editorRan = true;
                });
            // Insert on the grid opens the editor for a new row, and after OK that row becomes
            // current.
            QTest::keyClick(window->grid(), Qt::Key_Insert);
            QVERIFY(editor.ran());
            QCOMPARE(window->currentName(), u"Helyi adó"_s);
            // Mégsem leaves no new row behind.
            test::OnModal<Tfrm_TorzsAdoTip_Szerkeszt> cancelled(
                [](Tfrm_TorzsAdoTip_Szerkeszt *dialog) {
                    dialog->findChild<QLineEdit *>(u"edNev"_s)->setText(u"Eldobott"_s);
                    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnMegsem"_s),
                                      Qt::LeftButton);
                });
            // aUj opens the same editor; Mégsem must not insert "Eldobott", which is checked
            // against the table afterwards.
            window->findChild<QAction *>(u"aUj"_s)->trigger();
            QVERIFY(cancelled.ran());
            window->findChild<QAction *>(u"aElfogad"_s)->trigger();
        });
        QString name;
        // Starting key -1 matches no row; the accepted key must equal the stored key of Helyi adó.
        const int chosen = ChooseAdoTip(nullptr, *db, -1, name);
        QVERIFY(catalogue.ran() && editorRan);
        QCOMPARE(name, u"Helyi adó"_s);
        QCOMPARE(chosen, keyOf(u"adotip"_s, u"Helyi adó"_s));
        QCOMPARE(names(u"adotip"_s).last(), u"Helyi adó"_s);
        QVERIFY(!names(u"adotip"_s).contains(u"Eldobott"_s));
        // Concatenating fix and mertek checks both fields in one value: the checked box stored 'I'
        // and "1,5" stored 1.5, giving "I/1.5".
        QCOMPARE(db->scalar(u"SELECT fix || '/' || mertek FROM adotip WHERE adotip=:k"_s,
                            {{u"k"_s, chosen}})
                     .toString(),
                 u"I/1.5"_s);
    }

    void changeAndDelete()
    {
        test::ScriptedPrompt prompt;
        // Answers for the two delete confirmations in order: false for the first Ctrl+Delete and
        // true for the second.
        prompt.answer(false).answer(true);
        const int eva = keyOf(u"adotip"_s, u"EVA"_s);
        test::OnModal<Tfrm_TorzsAdoTip> catalogue([&](Tfrm_TorzsAdoTip *window) {
            test::OnModal<Tfrm_TorzsAdoTip_Szerkeszt> editor(
                [](Tfrm_TorzsAdoTip_Szerkeszt *dialog) {
                    // The editor loads the current row, EVA, and shows its rate with a comma and
                    // two decimals as "15,00".
                    QCOMPARE(dialog->findChild<QLineEdit *>(u"edMertek"_s)->text(), u"15,00"_s);
                    dialog->findChild<QLineEdit *>(u"edMertek"_s)->setText(u"16"_s);
                    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnOk"_s), Qt::LeftButton);
                });
            // F2 edits the current row, which is EVA because the catalogue opened with EVA's key.
            QTest::keyClick(window->grid(), Qt::Key_F2);
            QVERIFY(editor.ran());
            QCOMPARE(window->currentName(), u"EVA"_s);
            reactivate(window);
            QTest::keyClick(window->grid(), Qt::Key_Delete, Qt::ControlModifier); // Nem
            QTest::keyClick(window->grid(), Qt::Key_Delete, Qt::ControlModifier); // Igen
            // After the delete, the current row moves on to Gépjárműadó.
            QCOMPARE(window->currentName(), u"Gépjárműadó"_s);
            QTest::keyClick(window->grid(), Qt::Key_Escape);
        });
        QString name;
        // Escape gives -1 even though one row was edited and another deleted; those changes stay
        // in the table, as the name list below shows.
        QCOMPARE(ChooseAdoTip(nullptr, *db, eva, name), -1);
        QVERIFY(catalogue.ran());
        // Exactly two questions, both delete confirmations, so saving the edit asked nothing.
        QCOMPARE(prompt.asked().size(), 2);
        QCOMPARE(prompt.asked()[0].text, u"Valóban töröljem a sort?"_s);
        QCOMPARE(prompt.asked()[0].caption, u"Megerősítés"_s);
        // EVA is gone, and the other two remain in key order.
        QCOMPARE(names(u"adotip"_s), (QStringList{u"Iparűzési adó"_s, u"Gépjárműadó"_s}));
    }

    void changeInAnEmptyCatalogueStartsANewType()
    {
        // With no row, F2 has nothing to edit, so the editor opens for a new type. Its OK inserts
        // the row, which Return then accepts.
        db->exec(u"DELETE FROM jarulektip"_s);
        test::OnModal<Tfrm_TorzsJarulekTip> catalogue([](Tfrm_TorzsJarulekTip *window) {
            test::OnModal<Tfrm_TorzsJarulekTip_Szerkeszt> editor(
                [](Tfrm_TorzsJarulekTip_Szerkeszt *dialog) {
                    QCOMPARE(dialog->windowTitle(), u"Járuléktípus szerkesztés"_s);
                    dialog->findChild<QLineEdit *>(u"edNev"_s)->setText(u"Új járulék"_s);
                    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnOk"_s), Qt::LeftButton);
                });
            QTest::keyClick(window->grid(), Qt::Key_F2);
            QVERIFY(editor.ran());
            reactivate(window);
            QTest::keyClick(window->grid(), Qt::Key_Return);
        });
        QString name;
        // The key only has to be positive: 0 would mean an empty acceptance and -1 a close.
        QVERIFY(ChooseJarulekTip(nullptr, *db, -1, name) > 0);
        QVERIFY(catalogue.ran());
        QCOMPARE(name, u"Új járulék"_s);
        QCOMPARE(names(u"jarulektip"_s), QStringList{u"Új járulék"_s});
    }
};

QTEST_MAIN(TestTypeCatalogueWindow)
#include "test_type_catalogue_window.moc"
