// A row typed from the keyboard alone, through the real widgets of the
// income row dialog opened with Ins: what is typed is what is stored.
#include "foundation/beall.h"
#include "foundation/database.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/szerkeszt_bev.h"
#include "support/books_fixture.h"
#include "support/ledger_stage.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

using test::field;

namespace {

// Keys go where a keyboard sends them: into an open completion list, else
// into the control that has the focus.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

// Accented letters come as the text of a key the test library has no code for.
void type(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(keyTarget(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(), key, modifiers);
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class TestRowKeyboard : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> prompt;
    std::unique_ptr<test::LedgerStage> mdi;
    Tfrm_Bevetel *window = nullptr;

    // Opens a new income row with Ins and plays the step on its dialog.
    bool newRow(const std::function<void(Tfrm_Szerkeszt_Bev *)> &step)
    {
        test::OnModal<Tfrm_Szerkeszt_Bev> dialog(step);
        test::pressOnGrid(mdi.get(), window->grid(), QKeySequence(Qt::Key_Insert));
        return dialog.ran();
    }
    // The stored income rows: "number|datum|idoszak|negyedev|leiras|osszeg".
    QStringList storedRows()
    {
        QSqlQuery q = db->exec(u"SELECT bevetel, datum, idoszak, negyedev, leiras, osszeg"
                               " FROM bevetel ORDER BY bevetel"_s);
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(),
                                q.value(1).toString(),
                                q.value(2).toString(),
                                q.value(3).toString(),
                                q.value(4).toString(),
                                QString::number(q.value(5).toDouble(), 'g', 15)}
                        .join(u'|');
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"keys"_s);
        prompt = std::make_unique<test::ScriptedPrompt>();
        Beall.evaszorzo = 15;
        mdi = std::make_unique<test::LedgerStage>();
        mdi->resize(1100, 500);
        mdi->show();
        window = Tfrm_Bevetel::Open(mdi->context(*db));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        mdi.reset();
        prompt.reset();
        closeBooks();
    }

    // The dialog opens with today's date selected; the date typed over it,
    // with or without dots, is the date stored, and the period and quarter
    // follow it. A day the calendar lacks is refused when Enter leaves the
    // field and again at OK, and nothing is stored.
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "datum|idoszak|negyedev", empty: refused
        QTest::newRow("dotted") << "2026.05.31"
                                << "2026-05-31|202605|20262";
        QTest::newRow("one-digit month") << "2026.5.31"
                                         << "2026-05-31|202605|20262";
        QTest::newRow("digits only") << "20260531"
                                     << "2026-05-31|202605|20262";
        QTest::newRow("march") << "2026.03.15"
                               << "2026-03-15|202603|20261";
        QTest::newRow("march, short") << "2026.3.15"
                                      << "2026-03-15|202603|20261";
        QTest::newRow("closing dot") << "2026.12.31."
                                     << "2026-12-31|202612|20264";
        QTest::newRow("spaced") << "2026. 07. 01."
                                << "2026-07-01|202607|20263";
        QTest::newRow("no 30 February") << "2026.02.30"
                                        << "";
        QTest::newRow("no month 13") << "2026.13.01"
                                     << "";
        QTest::newRow("day first") << "31.05.2026"
                                   << "";
    }
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QString refusal = u"„"_s + typed + u"” nem érvényes dátum."_s;
        QVERIFY(newRow([&](Tfrm_Szerkeszt_Bev *dialog) {
            auto *datum = field<QLineEdit>(dialog, "dtDatum");
            QCOMPARE(QApplication::focusWidget(), datum);
            QCOMPARE(datum->selectedText(), u"2006.05.31."_s);
            type(typed);
            press(Qt::Key_Return);
            if (stored.isEmpty()) {
                QTRY_COMPARE(prompt->askedTexts(), QStringList{refusal});
                QCOMPARE(QApplication::focusWidget(), datum);
                QCOMPARE(datum->text(), typed);
                field<QPushButton>(dialog, "btnOK")->click();
                QCOMPARE(prompt->askedTexts(), (QStringList{refusal, refusal}));
                QVERIFY(dialog->isVisible());
                dialog->reject();
                return;
            }
            QCOMPARE(focusName(), u"eBizonylat"_s);
            QCOMPARE(datum->text(),
                     u"%1.%2.%3."_s.arg(stored.left(4), stored.mid(5, 2), stored.mid(8, 2)));
            field<QPushButton>(dialog, "btnOK")->click();
        }));
        if (stored.isEmpty()) {
            QVERIFY(storedRows().isEmpty());
            return;
        }
        QVERIFY(prompt->asked().isEmpty());
        QCOMPARE(storedRows(), QStringList{u"1|"_s + stored + u"||0"_s});
    }

    // Tab leaves the date for the voucher; Shift+Tab comes back with the
    // whole date selected. Up and Down step the day, the year or the month,
    // whichever the cursor is in.
    void tabLeavesTheDateAndArrowsStepIt()
    {
        QVERIFY(newRow([](Tfrm_Szerkeszt_Bev *dialog) {
            auto *datum = field<QLineEdit>(dialog, "dtDatum");
            type(u"2026.3.15"_s);
            press(Qt::Key_Tab);
            QCOMPARE(focusName(), u"eBizonylat"_s);
            QCOMPARE(datum->text(), u"2026.03.15."_s);
            press(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), datum);
            QCOMPARE(datum->selectedText(), u"2026.03.15."_s);
            press(Qt::Key_End);
            press(Qt::Key_Up);
            QCOMPARE(datum->text(), u"2026.03.16."_s);
            press(Qt::Key_Home);
            press(Qt::Key_Up);
            QCOMPARE(datum->text(), u"2027.03.16."_s);
            press(Qt::Key_Home);
            for (int i = 0; i < 6; ++i)
                press(Qt::Key_Right);
            press(Qt::Key_Down);
            QCOMPARE(datum->text(), u"2027.02.16."_s);
            dialog->reject();
        }));
    }

    // Date, Enter, voucher, Enter, description, Enter … amounts, Enter, the
    // "Fizetve" check box, Enter, and Enter on OK stores the row. The list
    // offers "árvíz kár" for "árvíz", but the row keeps what was typed.
    void wholeRowTypedWithEnterOnly()
    {
        db->exec(u"INSERT INTO bevetel (bevetel, datum, idoszak, negyedev, leiras, osszeg, "
                 "lezarva, fizetve) VALUES (1, '2026-01-10', '202601', '20261', 'árvíz kár', 10, "
                 "'N', 'I')"_s);
        window->refresh();
        QStringList walked;
        QVERIFY(newRow([&](Tfrm_Szerkeszt_Bev *dialog) {
            const auto next = [&] {
                walked << focusName();
                press(Qt::Key_Return);
            };
            type(u"2026.3.15"_s);
            next();
            type(u"szla-7"_s);
            next();
            type(u"árvíz"_s);
            auto *leiras = field<QComboBox>(dialog, "cbLeiras");
            QTRY_VERIFY(leiras->completer()->popup()->isVisible());
            QCOMPARE(leiras->completer()->currentCompletion(), u"árvíz kár"_s);
            QCOMPARE(leiras->currentText(), u"árvíz"_s); // offered, not written in
            next();
            QVERIFY(!leiras->completer()->popup()->isVisible());
            type(u"hét"_s);
            next();
            type(u"100 000"_s);
            next();
            type(u"5000"_s);
            next();
            type(u"20000"_s);
            next();
            next(); // from the check box
            QCOMPARE(focusName(), u"btnOK"_s);
            next(); // presses OK
        }));
        QCOMPARE(walked, (QStringList{u"dtDatum"_s, u"eBizonylat"_s, u"cbLeiras"_s,
                                      u"eMegjegyzes"_s, u"eOsszeg"_s, u"eNovelo"_s, u"eCsokkento"_s,
                                      u"cbFizetve"_s, u"btnOK"_s}));
        QVERIFY(prompt->asked().isEmpty());
        QCOMPARE(storedRows().last(), u"2|2026-03-15|202603|20261|árvíz|100000"_s);
        QSqlQuery q = db->exec(u"SELECT bizonylat, megjegyzes, novelo, csokkento, adoalap, "
                               "adoeloleg, fizetve FROM bevetel WHERE bevetel=2"_s);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), u"SZLA-7"_s);
        QCOMPARE(q.value(1).toString(), u"hét"_s);
        QCOMPARE(q.value(2).toDouble(), 5000.0);
        QCOMPARE(q.value(3).toDouble(), 20000.0);
        QCOMPARE(q.value(4).toDouble(), 85000.0);
        QCOMPARE(q.value(5).toDouble(), 12750.0);
        QCOMPARE(q.value(6).toString(), u"I"_s);
        QCOMPARE(window->grid()->currentKey().toInt(), 2);
    }

    // A character that is no part of a number stays as typed: Enter out of
    // the field refuses it, OK refuses it again, and nothing is stored.
    void amountTypoIsRefusedAndNothingStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letter o for a zero") << "12o00";
        QTest::newRow("exponent") << "1e15";
        QTest::newRow("decimal point") << "1.5";
    }
    void amountTypoIsRefusedAndNothingStored()
    {
        QFETCH(QString, typed);
        QVERIFY(newRow([&](Tfrm_Szerkeszt_Bev *dialog) {
            for (int i = 0; i < 4; ++i)
                press(Qt::Key_Return);
            auto *osszeg = field<QLineEdit>(dialog, "eOsszeg");
            QCOMPARE(QApplication::focusWidget(), osszeg);
            type(typed);
            press(Qt::Key_Return);
            QTRY_COMPARE(prompt->askedTexts(), QStringList{u"Nem megfelelő érték."_s});
            QCOMPARE(QApplication::focusWidget(), osszeg);
            QCOMPARE(osszeg->text(), typed);
            field<QPushButton>(dialog, "btnOK")->click();
            QCOMPARE(prompt->asked().size(), 2);
            QVERIFY(dialog->isVisible());
            dialog->reject();
        }));
        QVERIFY(storedRows().isEmpty());
    }
};

QTEST_MAIN(TestRowKeyboard)
#include "test_row_keyboard.moc"
