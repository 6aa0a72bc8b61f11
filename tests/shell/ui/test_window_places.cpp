// Where windows lie. A window manager frames a window only once it is up, so
// a place read as the frame and set as the inner area moves a window by the
// frame each time; CTest runs this test once more under openbox, where that
// frame exists (test_window_places_openbox).
#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/ui/datumbe_dialog.h"
#include "foundation/ui/idoszak_dialog.h"
#include "foundation/ui/negyedev_dialog.h"
#include "foundation/window_positions.h"
#include "ledgers/bevetel_sor.h"
#include "ledgers/ui/szerkeszt_bev.h"
#include "shell/ui/beallit_dialog.h"
#include "shell/ui/main_window.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Once the window manager has framed it, the frame encloses the inner area.
bool framed(const QWidget *window)
{
    const QRect frame = window->windowHandle()->frameGeometry();
    return frame != window->geometry() && frame.contains(window->geometry());
}

// The frame and the inner area, for a failure's message.
QByteArray bounds(const QWidget *window)
{
    const auto text = [](const QRect &r) {
        return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return (u"frame "_s + text(window->windowHandle()->frameGeometry()) + u", inner "_s +
            text(window->geometry()))
        .toLocal8Bit();
}

} // namespace

class TestWindowPlaces : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestEnv> env;
    std::unique_ptr<Database> db;

    std::unique_ptr<QDialog> dialogNamed(const QString &name)
    {
        if (name == u"frm_Datumbe"_s) {
            auto dialog = std::make_unique<Tfrm_Datumbe>();
            dialog->setUp(QDate(2006, 5, 31), QString());
            return dialog;
        }
        if (name == u"frm_Szerkeszt_Bev"_s)
            return std::make_unique<Tfrm_Szerkeszt_Bev>(*db, UjBevetel(*db), true);
        return std::make_unique<Tfrm_Beallit>(*db);
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<test::TestEnv>();
        db = std::make_unique<Database>(u"places"_s);
        db->open(env->dataFolder(), Database::Missing::Create);
        Beall.BetuMeret = 9;
    }
    void cleanup()
    {
        db.reset();
        env.reset();
    }

    // Opened and closed five times, a dialog is where it was left each time,
    // and so is its remembered place.
    void dialogStaysWhereItWasLeft_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("date dialog") << u"frm_Datumbe"_s;
        QTest::newRow("income row dialog") << u"frm_Szerkeszt_Bev"_s;
        QTest::newRow("settings dialog") << u"frm_Beallit"_s;
    }
    void dialogStaysWhereItWasLeft()
    {
        QFETCH(QString, name);
        SavePozicio(name, 300, 300);
        for (int time = 1; time <= 5; ++time) {
            std::unique_ptr<QDialog> dialog = dialogNamed(name);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QTRY_VERIFY2(framed(dialog.get()), bounds(dialog.get()).constData());
            QTRY_COMPARE(dialog->geometry().topLeft(), QPoint(300, 300));
            dialog->reject();
            int left = 0, top = 0;
            LoadPozicio(name, left, top);
            QCOMPARE(QPoint(left, top), QPoint(300, 300));
        }
    }

    // A dialog is wide enough for its caption in a bold title font, with
    // room for the title bar's buttons.
    void captionsAreNotCut()
    {
        Tfrm_Negyedev quarter;
        Tfrm_Idoszak period;
        Tfrm_Datumbe date;
        date.setUp(QDate(2006, 5, 31), QString());
        QFont bold = QApplication::font();
        bold.setBold(true);
        for (QDialog *dialog : std::initializer_list<QDialog *>{&quarter, &period, &date}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY2(dialog->width() >
                         QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 90,
                     qPrintable(dialog->windowTitle()));
            dialog->reject();
        }
    }

    // The main window's whole frame, title bar included, lies on the screen
    // less its task bars: filling it, or moved in from stored bounds that
    // would put the title bar above the screen or the window past its edge.
    // Bounds that fit are kept as stored.
    void mainWindowFrameLiesOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QRect>("kept"); // the inner area, when it must stay as stored
        QTest::newRow("full screen") << QByteArray("TeljesKep=1\n") << QRect();
        QTest::newRow("title bar above the screen")
            << QByteArray("TeljesKep=0\nBal=5\nFelul=0\nMagas=300\nSzeles=500\n") << QRect();
        QTest::newRow("larger than the screen")
            << QByteArray("TeljesKep=0\nBal=100\nFelul=100\nMagas=2000\nSzeles=3000\n") << QRect();
        QTest::newRow("inside") << QByteArray(
                                       "TeljesKep=0\nBal=200\nFelul=150\nMagas=300\nSzeles=500\n")
                                << QRect(200, 150, 500, 300);
    }
    void mainWindowFrameLiesOnTheScreen()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, kept);
        db.reset(); // the main window opens the books itself
        test::writeFile(env->where().IniUtvonal,
                        "[Alapertek]\n" + stored + "[Archiv]\nMentesDatum=2006-05-30\n");
        test::ScriptedPrompt prompt;
        Tfrm_Main window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect work = window.screen()->availableGeometry();
        QTRY_VERIFY2(framed(&window), bounds(&window).constData());
        QTRY_VERIFY2(work.contains(window.frameGeometry()), bounds(&window).constData());
        if (Beall.TeljesKep)
            QTRY_COMPARE(window.frameGeometry(), work);
        if (kept.isValid())
            QCOMPARE(window.geometry(), kept);
        QVERIFY(window.close());
        QVERIFY(prompt.asked().isEmpty());
    }
};

QTEST_MAIN(TestWindowPlaces)
#include "test_window_places.moc"
