/*
 * Drives the expense ledger window inside a LedgerStage MDI area against a fresh "ledger" book,
 * checking its commands, columns, row dialog, amount parsing, deletion with renumbering and the
 * tab order of both row dialogs. Each test gets a new stage, a ScriptedPrompt that records and
 * answers the questions the window asks, and a window opened through Tfrm_Kiadas::Open. Rows are
 * seeded by SQL and then pulled into the grid with refresh(). Modal dialogs are handled by
 * test::OnModal callbacks, which are set up before the key that opens the dialog is pressed.
 */
#include "foundation/database.h"
#include "foundation/ui/date_field.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/kiadas_window.h"
#include "ledgers/ui/szerkeszt_bev.h"
#include "ledgers/ui/szerkeszt_kiad.h"
#include "support/books_fixture.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include "support/ledger_stage.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>

using namespace kalmira;
using namespace Qt::StringLiterals;

using test::field;
using test::layoutOf;

class TestKiadasWindow : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> prompt;
    std::unique_ptr<test::LedgerStage> mdi;
    Tfrm_Kiadas *window = nullptr;

    // Sends the key sequence to the window's grid through the stage helper, so commands are
    // reached by their shortcuts rather than by triggering the actions directly.
    void press(QKeySequence keys) { test::pressOnGrid(mdi.get(), window->grid(), keys); }

private Q_SLOTS:
    void init()
    {
        // The books are opened first because Open reaches the database through the stage's
        // context.
        openBooks(u"ledger"_s);
        prompt = std::make_unique<test::ScriptedPrompt>();
        mdi = std::make_unique<test::LedgerStage>();
        mdi->resize(1000, 500);
        mdi->show();
        window = Tfrm_Kiadas::Open(mdi->context(*db));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        // The stage goes first and takes its ledger windows with it, then the prompt; only after
        // that are the books closed under them.
        mdi.reset();
        prompt.reset();
        closeBooks();
    }

    void opensOnceBesideTheIncomeLedgerWithItsCommands()
    {
        Tfrm_Bevetel::Open(mdi->context(*db));
        // Opening again returns the same window instead of making a second one, so the income
        // ledger beside it brings the count to exactly two.
        QCOMPARE(Tfrm_Kiadas::Open(mdi->context(*db)), window);
        QCOMPARE(mdi->subWindowList().size(), 2);
        QCOMPARE(window->objectName(), u"frm_Kiadas"_s);
        QCOMPARE(window->windowTitle(), u"Kiadások"_s);
        QCOMPARE(layoutOf(window->toolBar()->actions()),
                 (QStringList{u"Új sor"_s, u"Szerkesztés"_s, u"Töröl"_s, u"|"_s, u"Szűrés"_s,
                              u"|"_s, u"Nyomtat"_s, u"Html export"_s, u"|"_s, u"Bezár"_s}));
        QCOMPARE(layoutOf(window->contextMenu()->actions()),
                 (QStringList{u"Új sor"_s, u"Szerkesztés"_s, u"Töröl"_s, u"|"_s, u"Szűrés"_s,
                              u"|"_s, u"Nyomtat"_s, u"|"_s, u"Bezár"_s}));
        QCOMPARE(window->aSzerkeszt->toolTip(), u"Szerkesztés"_s);
        QCOMPARE(window->aSzerkeszt->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(window->aSzur->toolTip(), u"Szűrés időszakra"_s);
        QCOMPARE(window->aHtml->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QCOMPARE(window->model()->sortColumn(), int(Tfrm_Kiadas::Sorszam));
        QStringList titles;
        for (int column = 0; column < window->model()->columnCount(); ++column)
            titles
                << window->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, (QStringList{u"kiadás"_s, u"dátum"_s, u"bizonylat"_s, u"leírás"_s,
                                      u"összeg"_s, u"megjegyzés"_s}));
        const int width = window->grid()->width();
        // The description column gets 22% of the grid width less 33 pixels: a 900 pixel grid gives
        // int(867 × 0.22) = 190.
        QCOMPARE(window->grid()->columnWidth(Tfrm_Kiadas::Leiras), int((width - 33) * 0.22));
        // Its share of a narrow window would cut the number column's title.
        const QHeaderView *header = window->grid()->horizontalHeader();
        QVERIFY(int((width - 33) * 0.05) < header->sectionSizeHint(Tfrm_Kiadas::Sorszam));
        // The title's size hint wins over the 5% share, so the number column is exactly as wide as
        // its title needs.
        QCOMPARE(window->grid()->columnWidth(Tfrm_Kiadas::Sorszam),
                 header->sectionSizeHint(Tfrm_Kiadas::Sorszam));
    }

    void newExpenseInAClosedIncomeQuarterIsPostedAtOnce()
    {
        // Quarter 20062 is marked closed, yet the new row below is saved into it, unlocked,
        // without any question being asked.
        db->exec(u"INSERT INTO zaras (negyedev) VALUES ('20062')"_s);
        db->exec(u"INSERT INTO kiadas (kiadas, leiras) VALUES (1, 'Posta'), (2, 'benzin')"_s);
        window->refresh();
        test::OnModal<Tfrm_Szerkeszt_Kiad> rowDialog([this](Tfrm_Szerkeszt_Kiad *dialog) {
            QCOMPARE(dialog->windowTitle(), u"Kiadások szerkesztése"_s);
            // Two seeded rows make 00003 the next number, zero padded to five digits.
            QCOMPARE(field<QLineEdit>(dialog, "eSorszam")->text(), u"00003"_s);
            auto *leiras = field<QComboBox>(dialog, "cbLeiras");
            QCOMPARE(leiras->count(), 2);
            QCOMPARE(leiras->itemText(0), u"benzin"_s);
            // Typed in lower case, the document number comes back upper case as K-12A.
            QTest::keyClicks(field<QLineEdit>(dialog, "eBizonylat"), u"k-12a"_s);
            leiras->setEditText(u"Posta"_s);
            // A space as thousands separator and a comma as decimal point are both accepted: the
            // row stores 1250.5 and the grid shows it rounded to 1 251.
            field<QLineEdit>(dialog, "eOsszeg")->setText(u"1 250,5"_s);
            field<DateField>(dialog, "dtDatum")->setDate(QDate(2006, 4, 3));
            field<QPushButton>(dialog, "btnOK")->click();
            QVERIFY(!dialog->isVisible());
            QVERIFY(prompt->asked().isEmpty());
        });
        press(QKeySequence(Qt::Key_Insert));
        // ran() confirms the callback actually fired, so the checks inside it were not skipped.
        QVERIFY(rowDialog.ran());
        const PagedTableModel *model = window->model();
        QCOMPARE(model->rowCount(), 3);
        // The new row becomes the current one, at the end of the three.
        QCOMPARE(window->grid()->currentRow(), 2);
        QCOMPARE(model->index(2, Tfrm_Kiadas::Sorszam).data().toString(), u"00003"_s);
        QCOMPARE(model->index(2, Tfrm_Kiadas::Datum).data().toString(), u"2006.04.03."_s);
        QCOMPARE(model->index(2, Tfrm_Kiadas::Bizonylat).data().toString(), u"K-12A"_s);
        QCOMPARE(model->index(2, Tfrm_Kiadas::Osszeg).data().toString(), u"1 251"_s);
        QCOMPARE(model->value(2, u"osszeg"_s).toDouble(), 1250.5);
        QCOMPARE(model->value(2, u"negyedev"_s).toString(), u"20062"_s);
        QCOMPARE(model->value(2, u"lezarva"_s).toString(), u"N"_s);
    }

    void textThatIsNoNumberIsRefused()
    {
        test::OnModal<Tfrm_Szerkeszt_Kiad> rowDialog([this](Tfrm_Szerkeszt_Kiad *dialog) {
            // Two commas cannot be read as one number, so OK shows a message and keeps the dialog
            // open; reject then leaves no row behind.
            field<QLineEdit>(dialog, "eOsszeg")->setText(u"1,2,3"_s);
            field<QPushButton>(dialog, "btnOK")->click();
            QVERIFY(dialog->isVisible());
            QCOMPARE(prompt->askedTexts(), QStringList{u"Nem megfelelő érték."_s});
            dialog->reject();
        });
        press(QKeySequence(Qt::Key_Insert));
        QVERIFY(rowDialog.ran());
        QCOMPARE(window->model()->rowCount(), 0);
    }

    void deleteRenumbersTheLaterExpenses()
    {
        db->exec(u"INSERT INTO kiadas (kiadas, leiras) VALUES (1, 'a'), (2, 'b'), (3, 'c')"_s);
        window->refresh();
        // Selects the row keyed 2, the middle one of three.
        QVERIFY(window->grid()->selectKey(2));
        // The confirmation is answered yes before the delete key is pressed, since the prompt
        // replies from its queue.
        prompt->answer(true);
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(prompt->askedTexts(), QStringList{u"Valóban töröljem a sort?"_s});
        QSqlQuery q = db->exec(u"SELECT kiadas, leiras FROM kiadas ORDER BY 1"_s);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + q.value(1).toString();
        // Row 2 is gone and c moves down from 3 to 2, closing the gap.
        QCOMPARE(rows, (QStringList{u"1a"_s, u"2c"_s}));
        QCOMPARE(window->model()->index(1, Tfrm_Kiadas::Sorszam).data().toString(), u"00002"_s);
    }

    // Tab and Enter walk the fields of both row dialogs top to bottom, the
    // income dialog's own fields after the amount, the buttons last.
    void rowDialogsWalkTheirFieldsInOrder()
    {
        // Follows the focus chain from the date field round to itself, keeping only the dialog's
        // direct children that take Tab focus, so the inner parts of compound widgets are left
        // out.
        const auto walk = [](QDialog *dialog) {
            QStringList names;
            QWidget *at = field<DateField>(dialog, "dtDatum");
            do {
                if (at->parentWidget() == dialog && (at->focusPolicy() & Qt::TabFocus))
                    names << at->objectName();
                at = at->nextInFocusChain();
            } while (at != field<DateField>(dialog, "dtDatum"));
            return names;
        };
        const QStringList shared{u"dtDatum"_s, u"eBizonylat"_s, u"cbLeiras"_s, u"eMegjegyzes"_s,
                                 u"eOsszeg"_s};
        // Both dialogs are built directly on a fresh row, so no ledger window is involved in this
        // check.
        Tfrm_Szerkeszt_Kiad expense(*db, UjKiadas(*db), true);
        QCOMPARE(walk(&expense), (shared + QStringList{u"btnOK"_s, u"btnMegsem"_s}));
        Tfrm_Szerkeszt_Bev income(*db, UjBevetel(*db), true);
        QCOMPARE(walk(&income), (shared + QStringList{u"eNovelo"_s, u"eCsokkento"_s, u"cbFizetve"_s,
                                                      u"btnOK"_s, u"btnMegsem"_s}));
    }
};

QTEST_MAIN(TestKiadasWindow)
#include "test_kiadas_window.moc"
