/*
 * Drives the income ledger window Tfrm_Bevetel inside an MDI stage against fixture books. Keys are
 * pressed on its grid, and row dialogs are answered through OnModal callbacks. Questions to the
 * user go through a ScriptedPrompt that records each question and returns answers queued
 * beforehand. The checks read back the window's model, the bevetel table, pixels grabbed from the
 * grid and the list of MDI subwindows. Rows are seeded straight into the database and shown by
 * refreshing the window; some cases open a second Database on the same books to change rows behind
 * the window's back. Each case builds a fresh prompt, stage and window in init, and cleanup tears
 * them down with the stage first.
 */
#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/ui/date_field.h"
#include "ledgers/numbering.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/obligation_ledger_window.h"
#include "ledgers/ui/szerkeszt_bev.h"
#include "shell/beallit_loader.h"
#include "shell/ui/mdi_children.h"
#include "support/books_fixture.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include "support/ledger_stage.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace kalmira;
using namespace Qt::StringLiterals;

using test::field;
using test::layoutOf;

class TestBevetelWindow : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> prompt;
    std::unique_ptr<test::LedgerStage> mdi;
    Tfrm_Bevetel *window = nullptr;

    // Rows 1..n described r1..rn, in the periods given (one per row).
    void addRows(const QStringList &periods, const QString &closedNumbers = {})
    {
        // Row n takes periods[n-1], amount 100 and fizetve 'I'. Numbers listed in closedNumbers,
        // such as "2", get lezarva 'I'.
        for (int n = 1; n <= periods.size(); ++n) {
            const QString idoszak = periods[n - 1];
            // Quarter from the period's month: 200605 gives (5 - 1) / 3 + 1 = 2, so 20062. The day
            // is 1 followed by the row number's last digit, so row 3 in 200601 is dated
            // 2006-01-13.
            db->exec(
                u"INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, leiras, osszeg, lezarva, "
                "fizetve) VALUES (:n, :i, :q, :d, :l, 100, :z, 'I')"_s,
                {{u"n"_s, n},
                 {u"i"_s, idoszak},
                 {u"q"_s, idoszak.left(4) + QString::number((idoszak.mid(4).toInt() - 1) / 3 + 1)},
                 {u"d"_s,
                  idoszak.left(4) + u'-' + idoszak.mid(4) + u"-1"_s + QString::number(n % 10)},
                 {u"l"_s, u"r%1"_s.arg(n)},
                 {u"z"_s,
                  closedNumbers.split(u',').contains(QString::number(n)) ? u"I"_s : u"N"_s}});
        }
        // The window shows the new rows only after a refresh.
        window->refresh();
    }
    // number:description pairs straight from the table in number order, independent of the
    // window's sort or filter.
    QStringList numberedRows()
    {
        QSqlQuery q = db->exec(u"SELECT bevetel, leiras FROM bevetel ORDER BY bevetel"_s);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u':' + q.value(1).toString();
        return rows;
    }
    // Display texts of one column in the model's current row order, so the result reflects sorting
    // and filtering.
    QStringList shown(int column)
    {
        QStringList texts;
        for (int row = 0; row < window->model()->rowCount(); ++row)
            texts << window->model()->index(row, column).data().toString();
        return texts;
    }
    void press(QKeySequence keys) { test::pressOnGrid(mdi.get(), window->grid(), keys); }
    // Selects by key, not by row position, and fails the case if that number is not shown.
    void selectNumber(int number) { QVERIFY(window->grid()->selectKey(number)); }
    // Colour at an offset from the cell's top-left corner in a fresh grab of the viewport, so
    // painting is checked as drawn.
    QColor pixel(int row, int column, QPoint offset)
    {
        const QImage image = window->grid()->viewport()->grab().toImage();
        const QRect cell = window->grid()->visualRect(window->model()->index(row, column));
        return image.pixelColor(cell.topLeft() + offset);
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"ledger"_s);
        prompt = std::make_unique<test::ScriptedPrompt>();
        // Rate used for the adóelőleg column: a base of 85000 gives 12750 at 15.
        Beall.evaszorzo = 15;
        mdi = std::make_unique<test::LedgerStage>();
        mdi->resize(1100, 500);
        mdi->show();
        // Made the active window so key presses reach the stage and its grid.
        QApplication::setActiveWindow(mdi.get());
        window = Tfrm_Bevetel::Open(mdi->context(*db));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        mdi.reset();
        prompt.reset();
        closeBooks();
    }

    void opensOnceWithItsCommands()
    {
        // Opening again returns the window already open, and no second subwindow appears.
        QCOMPARE(Tfrm_Bevetel::Open(mdi->context(*db)), window);
        QCOMPARE(mdi->subWindowList().size(), 1);
        QCOMPARE(window->objectName(), u"frm_Bevetel"_s);
        QCOMPARE(window->windowTitle(), u"Bevételek"_s);
        QCOMPARE(
            layoutOf(window->toolBar()->actions()),
            (QStringList{u"Új sor"_s, u"Szerkeszt"_s, u"Töröl"_s, u"|"_s, u"Zárása"_s, u"|"_s,
                         u"Szűrés"_s, u"|"_s, u"Nyomtat"_s, u"Html export"_s, u"|"_s, u"Bezár"_s}));
        // The context menu holds the toolbar's commands without Zárása and its separator.
        QCOMPARE(layoutOf(window->contextMenu()->actions()),
                 (QStringList{u"Új sor"_s, u"Szerkeszt"_s, u"Töröl"_s, u"|"_s, u"Szűrés"_s, u"|"_s,
                              u"Nyomtat"_s, u"Html export"_s, u"|"_s, u"Bezár"_s}));
        QVERIFY(test::wearsMenuLook(window->contextMenu()));
        const QList<std::tuple<QAction *, const char *, QKeySequence>> commands{
            {window->aUj, "Új sor", QKeySequence(Qt::Key_Insert)},
            {window->aSzerkeszt, "Szerkesztés", QKeySequence(Qt::Key_F2)},
            {window->aTorol, "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {window->aZar, "Időszak zárása", QKeySequence(Qt::CTRL | Qt::Key_F8)},
            {window->aSzur, "Szűrés időszakra", QKeySequence(Qt::Key_F3)},
            {window->aNyomtat, "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {window->aHtml, "Html export", QKeySequence(Qt::CTRL | Qt::Key_H)},
            {window->aBezar, "Bezár", QKeySequence(Qt::CTRL | Qt::Key_F4)}};
        // Each command's tooltip and shortcut are checked. The tooltip can differ from the toolbar
        // text, as the Zárás action shows.
        for (const auto &[action, hint, keys] : commands) {
            QCOMPARE(action->toolTip(), QString::fromUtf8(hint));
            QCOMPARE(action->shortcut(), keys);
        }
        QCOMPARE(window->aZar->text(), u"Zárás"_s);
        // All twelve column titles, checked by position.
        const QStringList titles{u"zár"_s,       u"fiz?"_s,    u"sorszám"_s,   u"dátum"_s,
                                 u"bizonylat"_s, u"leírás"_s,  u"összeg"_s,    u"növelő"_s,
                                 u"csökkentő"_s, u"adóalap"_s, u"adóelőleg"_s, u"megjegyzés"_s};
        for (int column = 0; column < titles.size(); ++column)
            QCOMPARE(
                window->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                titles[column]);
    }

    void editAndDeleteOnAnEmptyLedgerDoNothing()
    {
        // A dialog that should not have opened is closed again, so the test fails instead of
        // hanging.
        bool opened = false;
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, [&opened] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        closer.start(1000);
        press(QKeySequence(Qt::Key_F2));
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // Both presses have returned by now, so the watch ends here.
        closer.stop();
        QVERIFY(!opened);
        // Nothing was asked either, not even a delete confirmation.
        QVERIFY(prompt->asked().isEmpty());
    }

    void columnWidthsFollowTheWindow()
    {
        // Shares of the remaining grid width for the ten columns from Sorszam on.
        const QList<double> fractions{0.06, 0.11, 0.11, 0.12, 0.10, 0.10, 0.10, 0.10, 0.10, 0.09};
        const auto check = [&] {
            const DataGrid *grid = window->grid();
            // The two icon columns stay 25 pixels wide whatever the window size.
            QCOMPARE(grid->columnWidth(Tfrm_Bevetel::Zar), 25);
            QCOMPARE(grid->columnWidth(Tfrm_Bevetel::Fiz), 25);
            // A share, but never narrower than the column's title.
            for (int i = 0; i < fractions.size(); ++i) {
                const int column = Tfrm_Bevetel::Sorszam + i;
                QCOMPARE(grid->columnWidth(column),
                         std::max(int((grid->width() - 83) * fractions[i]),
                                  grid->horizontalHeader()->sectionSizeHint(column)));
            }
            // Leiras must get exactly its 0.12 share, with no title minimum applied.
            QCOMPARE(grid->columnWidth(Tfrm_Bevetel::Leiras), int((grid->width() - 83) * 0.12));
        };
        check();
        // Resizing the subwindow must recompute every width from the new grid width.
        mdi->subWindowList().first()->resize(700, 300);
        check();
    }

    void newRowIsPostedAndShowsAGreyDotAndATick()
    {
        // Runs when the row dialog opens modally. The new row is offered number 1, dated
        // 2006-05-31 and marked received.
        test::OnModal<Tfrm_Szerkeszt_Bev> rowDialog([](Tfrm_Szerkeszt_Bev *dialog) {
            QCOMPARE(dialog->windowTitle(), u"Bevételek szerkesztése"_s);
            QCOMPARE(field<QLineEdit>(dialog, "eSorszam")->text(), u"1"_s);
            QCOMPARE(field<DateField>(dialog, "dtDatum")->date(), QDate(2006, 5, 31));
            QVERIFY(field<QCheckBox>(dialog, "cbFizetve")->isChecked());
            QVERIFY(field<QLineEdit>(dialog, "eOsszeg")->font().bold());
            auto *voucher = field<QLineEdit>(dialog, "eBizonylat");
            QTest::keyClicks(voucher, u"szla-"_s);
            // The accented letter is sent as a text event rather than through keyClicks.
            QTest::sendKeyEvent(QTest::Click, voucher, Qt::Key_unknown, u"ő"_s, Qt::NoModifier);
            QTest::keyClicks(voucher, u"12"_s);
            field<QComboBox>(dialog, "cbLeiras")->setEditText(u"Tanácsadás"_s);
            field<QLineEdit>(dialog, "eOsszeg")->setText(u"100 000"_s);
            field<QLineEdit>(dialog, "eNovelo")->setText(u"5000"_s);
            field<QLineEdit>(dialog, "eCsokkento")->setText(u"20000"_s);
            field<QPushButton>(dialog, "btnOK")->click();
        });
        press(QKeySequence(Qt::Key_Insert));
        QVERIFY(rowDialog.ran());
        QCOMPARE(window->model()->rowCount(), 1);
        QCOMPARE(window->grid()->currentRow(), 0);
        const PagedTableModel *model = window->model();
        // The voucher is stored upper-case, accented letters included: szla-ő12 becomes SZLA-Ő12.
        QCOMPARE(model->index(0, Tfrm_Bevetel::Bizonylat).data().toString(), u"SZLA-Ő12"_s);
        QCOMPARE(model->index(0, Tfrm_Bevetel::Datum).data().toString(), u"2006.05.31."_s);
        // Base 100000 + 5000 - 20000 = 85000 and advance 85000 * 15 / 100 = 12750, both shown with
        // a space as thousands separator.
        QCOMPARE(model->index(0, Tfrm_Bevetel::Adoalap).data().toString(), u"85 000"_s);
        QCOMPARE(model->index(0, Tfrm_Bevetel::Adoeloleg).data().toString(), u"12 750"_s);
        // Period and quarter follow the date: 2006-05-31 gives 200605 and 20062.
        QCOMPARE(model->value(0, u"idoszak"_s).toString(), u"200605"_s);
        QCOMPARE(model->value(0, u"negyedev"_s).toString(), u"20062"_s);

        // A second row, closed and not received, so that the first is painted unselected.
        db->exec(u"INSERT INTO bevetel (bevetel, lezarva, fizetve) VALUES (2, 'I', 'N')"_s);
        window->refresh();
        // Row 1 is selected so that row 0 is painted in its unselected colours.
        window->grid()->selectRow(1);
        // An open row shows a mid-grey dot: red, green and blue within 12 of each other and
        // lightness between 90 and 180.
        const QColor dot = pixel(0, Tfrm_Bevetel::Zar, QPoint(3 + 8, 8));
        QVERIFY2(qAbs(dot.red() - dot.green()) < 12 && qAbs(dot.green() - dot.blue()) < 12 &&
                     dot.lightness() > 90 && dot.lightness() < 180,
                 qPrintable(dot.name()));
        // A received row shows a tick somewhere in the first 16 pixels of the Fiz cell, found as
        // any pixel whose green exceeds both red and blue by more than 60.
        bool green = false;
        for (int x = 3; x < 19; ++x)
            for (int y = 0; y < 16; ++y) {
                const QColor c = pixel(0, Tfrm_Bevetel::Fiz, QPoint(x, y));
                green = green || (c.green() > c.red() + 60 && c.green() > c.blue() + 60);
            }
        QVERIFY(green);
        window->grid()->selectRow(0);
        // The closed row 2 shows a padlock: red above 200, green above 150 and blue under 80.
        const QColor lock = pixel(1, Tfrm_Bevetel::Zar, QPoint(3 + 4, 11));
        QVERIFY2(lock.red() > 200 && lock.green() > 150 && lock.blue() < 80,
                 qPrintable(lock.name()));
    }

    void closedQuarterKeepsTheDialogOpen()
    {
        // Closing 20062 beforehand puts the dialog's default date in a closed quarter.
        db->exec(u"INSERT INTO zaras (negyedev) VALUES ('20062')"_s);
        test::OnModal<Tfrm_Szerkeszt_Bev> rowDialog([this](Tfrm_Szerkeszt_Bev *dialog) {
            field<QLineEdit>(dialog, "eOsszeg")->setText(u"500"_s);
            field<QPushButton>(dialog, "btnOK")->click();
            // OK on a closed quarter shows an error and keeps the dialog open with the values
            // entered.
            QVERIFY(dialog->isVisible());
            QCOMPARE(prompt->askedTexts(), QStringList{u"Ez az időszak már le lett zárva."_s});
            QCOMPARE(prompt->asked().first().kind, Ask::Hiba);
            // Picking a date of an open quarter lets a new row through.
            field<DateField>(dialog, "dtDatum")->setDate(QDate(2006, 7, 1));
            field<QPushButton>(dialog, "btnOK")->click();
            QVERIFY(!dialog->isVisible());
        });
        press(QKeySequence(Qt::Key_Insert));
        QVERIFY(rowDialog.ran());
        QCOMPARE(window->model()->rowCount(), 1);
        // 2006-07-01 falls in the third quarter, so the row is stored under 20063.
        QCOMPARE(window->model()->value(0, u"negyedev"_s).toString(), u"20063"_s);
    }

    void editAndCancelLeaveTheRightRows()
    {
        addRows({u"200601"_s, u"200602"_s});
        selectNumber(2);
        test::OnModal<Tfrm_Szerkeszt_Bev> edit([](Tfrm_Szerkeszt_Bev *dialog) {
            QCOMPARE(field<QLineEdit>(dialog, "eSorszam")->text(), u"2"_s);
            field<QLineEdit>(dialog, "eMegjegyzes")->setText(u"javítva"_s);
            field<QLineEdit>(dialog, "eNovelo")->clear();
            field<QPushButton>(dialog, "btnOK")->click();
        });
        press(QKeySequence(Qt::Key_F2));
        QVERIFY(edit.ran());
        // The selection stays on key 2 after the dialog posts.
        QCOMPARE(window->grid()->currentKey().toInt(), 2);
        QCOMPARE(window->model()->value(1, u"megjegyzes"_s).toString(), u"javítva"_s);
        // A cleared item field is stored as NULL, and the base is then just the amount, 100.
        QVERIFY(window->model()->value(1, u"novelo"_s).isNull());
        QCOMPARE(window->model()->value(1, u"adoalap"_s).toDouble(), 100.0);

        // A double-click edits the row under the mouse; Mégsem changes nothing.
        test::OnModal<Tfrm_Szerkeszt_Bev> cancel([](Tfrm_Szerkeszt_Bev *dialog) {
            QCOMPARE(field<QLineEdit>(dialog, "eSorszam")->text(), u"1"_s);
            field<QLineEdit>(dialog, "eOsszeg")->setText(u"999"_s);
            field<QPushButton>(dialog, "btnMegsem")->click();
        });
        const QRect first =
            window->grid()->visualRect(window->model()->index(0, Tfrm_Bevetel::Leiras));
        // The double-click on row 0 opens number 1, not the selected number 2.
        QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(cancel.ran());
        QCOMPARE(window->model()->rowCount(), 2);
        // Cancelling keeps the amount at 100 and adds no row.
        QCOMPARE(window->model()->value(0, u"osszeg"_s).toDouble(), 100.0);
    }

    void filterShowsOnePeriodAndSwitchesOffWithoutAsking()
    {
        addRows({u"200601"_s, u"200602"_s, u"200603"_s, u"200602"_s});
        // The answer is queued before F3 and taken by the filter's question.
        prompt->answer(u"200602"_s);
        press(QKeySequence(Qt::Key_F3));
        QCOMPARE(prompt->asked().size(), 1);
        const Question &asked = prompt->asked().first();
        QCOMPARE(asked.kind, Ask::Str);
        QCOMPARE(asked.caption, u"Időszak"_s);
        QCOMPARE(asked.text, u"Add meg az időszakot (pl. 2006.02)"_s);
        // The question offers 200605 as the default under an input mask; the answer is stored
        // without the dot.
        QCOMPARE(asked.value.toString(), u"200605"_s);
        QCOMPARE(asked.extra.value(u"mask"_s).toString(), u"AAAA.AA;0;_"_s);
        // Rows 2 and 4 are the two rows of 200602.
        QCOMPARE(shown(Tfrm_Bevetel::Sorszam), (QStringList{u"2"_s, u"4"_s}));
        QVERIFY(window->aSzur->isChecked());

        // F3 with the filter on switches it off without a second question and shows all four rows.
        press(QKeySequence(Qt::Key_F3));
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(window->model()->rowCount(), 4);
        QVERIFY(!window->aSzur->isChecked());

        // A cancelled answer leaves the filter off.
        prompt->cancel();
        press(QKeySequence(Qt::Key_F3));
        QCOMPARE(window->model()->rowCount(), 4);
        QVERIFY(!window->aSzur->isChecked());
    }

    void titleClickOrdersByDateAndGreysThatColumn()
    {
        // The dates are 2006-03-11, 2006-01-12 and 2006-02-13, so by date the order is 2, 3, 1.
        addRows({u"200603"_s, u"200601"_s, u"200602"_s});
        QCOMPARE(window->model()->sortColumn(), int(Tfrm_Bevetel::Sorszam));
        QHeaderView *header = window->grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(Tfrm_Bevetel::Datum) + 10, 5));
        QCOMPARE(window->model()->sortColumn(), int(Tfrm_Bevetel::Datum));
        QCOMPARE(shown(Tfrm_Bevetel::Sorszam), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
        // Row 0 is left unselected so its cells show the plain painting.
        window->grid()->selectRow(2);
        const QPalette palette = window->grid()->palette();
        const QColor grey = pixel(0, Tfrm_Bevetel::Datum, QPoint(2, 2));
        // The sorted column is painted in the delegate's sort colour and other cells in the base
        // colour.
        QCOMPARE(grey.rgb(), DataCellDelegate::sortColumnColour(palette).rgb());
        QCOMPARE(pixel(0, Tfrm_Bevetel::Sorszam, QPoint(2, 2)), palette.color(QPalette::Base));
        // Grey enough to tell from the other cells on a common screen.
        QVERIFY(palette.color(QPalette::Base).lightness() - grey.lightness() >= 24);
    }

    void deleteAsksAndRenumbers_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Deleting number 3 moves r4 and r5 down to numbers 3 and 4.
        const QStringList all{u"1:r1"_s, u"2:r2"_s, u"3:r3"_s, u"4:r4"_s, u"5:r5"_s};
        const QStringList without3{u"1:r1"_s, u"2:r2"_s, u"3:r4"_s, u"4:r5"_s};
        QTest::newRow("Igen") << true << int(Tfrm_Bevetel::Sorszam) << QString() << without3;
        QTest::newRow("Nem") << false << int(Tfrm_Bevetel::Sorszam) << QString() << all;
        // Under the 200602 filter, numbers 3 and 4 are shown; after the delete only r4, now number
        // 3, remains.
        QTest::newRow("filtered view")
            << true << int(Tfrm_Bevetel::Sorszam) << u"200602"_s << without3;
        // When sorted by date, the selected key 3 is deleted, not whatever row sits at the same
        // position.
        QTest::newRow("sorted by date")
            << true << int(Tfrm_Bevetel::Datum) << QString() << without3;
    }
    void deleteAsksAndRenumbers()
    {
        QFETCH(bool, yes);
        QFETCH(int, sortColumn);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        addRows({u"200603"_s, u"200601"_s, u"200602"_s, u"200602"_s, u"200601"_s});
        // The sort is set before the filter and the selection, so both apply when number 3 is
        // picked.
        window->model()->setSortColumn(sortColumn);
        if (!filter.isEmpty()) {
            prompt->answer(filter);
            press(QKeySequence(Qt::Key_F3));
        }
        selectNumber(3);
        // After the delete the current row is expected at the same position, clamped to the last
        // row.
        const int rowBefore = window->grid()->currentRow();
        prompt->answer(yes);
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        const Question &asked = prompt->asked().last();
        QCOMPARE(asked.kind, Ask::Kerdes);
        QCOMPARE(asked.caption, u"Megerősítés"_s);
        QCOMPARE(asked.text, u"Valóban töröljem a sort?"_s);
        QCOMPARE(numberedRows(), expected);
        // Unfiltered, every remaining row is shown; filtered, only one.
        QCOMPARE(window->model()->rowCount(), filter.isEmpty() ? expected.size() : 1);
        QCOMPARE(window->grid()->currentRow(),
                 std::min(rowBefore, window->model()->rowCount() - 1));
    }

    // Another program deletes row 1 with the renumbering while the grid still
    // shows the old numbers: the row the user chose as number 2 is now number
    // 1, and number 2 is another row. Neither editing nor deleting may reach
    // that other row.
    void aRowRenumberedMeanwhileIsNeitherOpenedNorDeleted()
    {
        addRows({u"200601"_s, u"200602"_s, u"200603"_s});
        selectNumber(2);
        QCOMPARE(window->model()->value(1, u"leiras"_s).toString(), u"r2"_s); // on screen
        Database other(u"other"_s);
        other.open(env->dataFolder());
        // The second program deletes number 1 and renumbers, so r2 becomes 1 and r3 becomes 2,
        // while the window still shows the old numbers.
        QCOMPARE(TorolEsSorszamoz(other, NumberedTable::bevetel(), 1), DeleteOutcome::Deleted);
        const QStringList asOtherLeftThem{u"1:r2"_s, u"2:r3"_s};

        const QString meanwhile =
            u"A(z) 2. sort időközben egy másik felhasználó módosította vagy törölte."_s;
        // Rejects the dialog if it opens, so the case fails instead of hanging.
        test::OnModal<Tfrm_Szerkeszt_Bev> wrongRow(
            [](Tfrm_Szerkeszt_Bev *dialog) { dialog->reject(); });
        press(QKeySequence(Qt::Key_F2));
        QVERIFY(!wrongRow.ran());
        // F2 must refuse with the changed-meanwhile message before any dialog opens.
        QCOMPARE(prompt->askedTexts(), QStringList{meanwhile});

        prompt->answer(true);
        // Even after a yes answer, the delete is refused with the same message and no row is
        // removed.
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(prompt->askedTexts().last(), meanwhile);
        QCOMPARE(numberedRows(), asOtherLeftThem);
        QCOMPARE(window->model()->rowCount(), 2); // read again
    }

    // A row another workstation adds shows at F5; the current row stays.
    void rowOfAnotherProgramShowsAtF5()
    {
        addRows({u"200601"_s, u"200602"_s});
        selectNumber(2);
        Database other(u"other"_s);
        other.open(env->books());
        other.exec(u"INSERT INTO bevetel (bevetel, idoszak, negyedev, leiras, osszeg, lezarva, "
                   "fizetve) VALUES (3, '200603', '20061', 'máshol', 5, 'N', 'I')"_s);
        // The window does not see the other program's row until it reads again.
        QCOMPARE(window->model()->rowCount(), 2);
        press(QKeySequence(Qt::Key_F5));
        // Column 5 holds the description, and the new row appears after r1 and r2.
        QCOMPARE(shown(5), (QStringList{u"r1"_s, u"r2"_s, u"máshol"_s}));
        // F5 keeps the selection on key 2.
        QCOMPARE(window->grid()->currentKey().toInt(), 2);
    }

    void closedRowIsNotDeleted()
    {
        addRows({u"200601"_s, u"200602"_s}, u"2"_s);
        selectNumber(2);
        // No answer is queued because a closed row is refused with an error before any
        // confirmation is asked.
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(prompt->askedTexts(), QStringList{u"Ez a sor már le lett zárva."_s});
        QCOMPARE(prompt->asked().first().kind, Ask::Hiba);
        QCOMPARE(numberedRows(), (QStringList{u"1:r1"_s, u"2:r2"_s}));
    }

    void printAsksForThePeriodsAndCloseClosesTheWindow()
    {
        // The print question returns a from-to pair of periods.
        prompt->answer(QStringList{u"200601"_s, u"200603"_s});
        press(QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().first().kind, Ask::Idoszak);
        // Both ends are offered as 200605.
        QCOMPARE(prompt->asked().first().value.toStringList(),
                 (QStringList{u"200605"_s, u"200605"_s}));

        press(QKeySequence(Qt::CTRL | Qt::Key_F4));
        // Retried until the subwindow is gone, since closing may finish later in the event loop.
        QTRY_COMPARE(mdi->subWindowList().size(), 0);
    }

    // Ctrl+F8 closes the quarter, shows the padlocks and brings the EVA tax
    // ledger forward beside this window.
    void closingTheQuarterShowsTheEvaLedger()
    {
        // Loads the settings so Beall.eva and its name are set for the EVA ledger checks.
        LoadBeallit(*db);
        // Periods 200604 and 200606 fall in 20062, and 200607 in 20063.
        addRows({u"200604"_s, u"200606"_s, u"200607"_s});
        // The first answer picks the quarter and the second confirms the closing.
        prompt->answer(u"20062"_s).answer(true);
        press(QKeySequence(Qt::CTRL | Qt::Key_F8));
        QCOMPARE(prompt->asked().size(), 2);
        QCOMPARE(prompt->asked()[0].kind, Ask::Negyedev);
        QCOMPARE(prompt->asked()[1].kind, Ask::Kerdes);
        QCOMPARE(shown(Tfrm_Bevetel::Zar).size(), 3);
        for (const auto &[number, closed] : {std::pair{1, u"I"_s}, {2, u"I"_s}, {3, u"N"_s}}) {
            const int row = window->model()->rowOfKey(number);
            // Read through RawRole to get the stored flag rather than the painted mark.
            QCOMPARE(window->model()->index(row, Tfrm_Bevetel::Zar).data(PagedTableModel::RawRole),
                     QVariant(closed));
        }
        // Exactly one zaras row exists for the closed quarter.
        QCOMPARE(db->scalar(u"SELECT COUNT(*) FROM zaras WHERE negyedev='20062'"_s).toInt(), 1);

        QCOMPARE(mdi->subWindowList().size(), 2);
        // The EVA ledger opens as the active subwindow.
        auto *eva = qobject_cast<Tfrm_Ado *>(mdi->activeSubWindow()->widget());
        QVERIFY(eva);
        QCOMPARE(eva->Tipus(), Beall.eva);
        QCOMPARE(eva->windowTitle(), u"Összesítés adókról: "_s + Beall.eva_nev);
        // It shows the one tax row the closing booked.
        QCOMPARE(eva->model()->rowCount(), 1);
        QVERIFY(MdiChildren::isLedger(eva));
    }

    void storageFailureIsShownAndTheWindowStays()
    {
        addRows({u"200601"_s});
        QCOMPARE(window->grid()->currentKey().toInt(), 1); // the row on screen
        // Renaming the table makes the delete fail in storage; the name is restored right after so
        // the checks below can read the table.
        db->exec(u"ALTER TABLE bevetel RENAME TO bevetel_el"_s);
        press(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        db->exec(u"ALTER TABLE bevetel_el RENAME TO bevetel"_s);
        QCOMPARE(prompt->asked().size(), 1);
        // The failure is reported as an application error naming the table, while the row and the
        // window stay.
        QCOMPARE(prompt->asked().last().kind, Ask::AppError);
        QVERIFY(prompt->asked().last().text.contains(u"bevetel"_s));
        QCOMPARE(numberedRows(), QStringList{u"1:r1"_s});
        QCOMPARE(mdi->subWindowList().size(), 1);
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets need.
QTEST_MAIN(TestBevetelWindow)
#include "test_bevetel_window.moc"
