// The "Súgó" menu: the targets handed to the desktop, the information and
// about windows, and the splash of the start.
#include "foundation/beall.h"
#include "foundation/locations.h"
#include "foundation/maker.h"
#include "foundation/ui/indit.h"
#include "shell/ui/logo_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/nevjegy_window.h"
#include "shell/ui/readme_window.h"
#include "shell/ui/startup_hooks.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestHelpWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestEnv> env;
    std::unique_ptr<test::ScriptedPrompt> prompt;
    std::unique_ptr<Tfrm_Main> window;
    QList<QPair<QUrl, QString>> opened;
    DesktopHandOff previousHandOff;

    void trigger(const QString &command)
    {
        // The command has to be enabled before it is triggered; a disabled one would fail the
        // QVERIFY here, not do nothing quietly.
        QAction *action = window->command(command);
        QVERIFY(action->isEnabled());
        action->trigger();
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<test::TestEnv>();
        prompt = std::make_unique<test::ScriptedPrompt>();
        // Desktop opens are recorded as URL and folder pairs instead of reaching the real desktop;
        // the previous hand-off is kept so cleanup can restore it.
        previousHandOff = setDesktopHandOff([this](const QUrl &url, const QString &folder) {
            opened.append({url, folder});
        });
        window = std::make_unique<Tfrm_Main>();
        window->show();
        // The test waits until the main window is active, so key clicks reach it.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        // Questions asked while the window started are cleared, so each test sees only its own.
        prompt->clear();
    }
    void cleanup()
    {
        // The window is destroyed before the previous hand-off is restored and the record is
        // cleared.
        window.reset();
        setDesktopHandOff(previousHandOff);
        opened.clear();
        prompt.reset();
        env.reset();
    }

    // What each command hands over; a file that is not there is no target.
    void commandTargets_data()
    {
        QTest::addColumn<QString>("command");
        // A file put beside the program first, or empty for none.
        QTest::addColumn<QString>("installed"); // a file put beside the program first
        // The target is empty when nothing is opened; @PRG@ stands for the program folder.
        QTest::addColumn<QString>("target");    // "" when nothing is opened
        QTest::newRow("help installed")
            << u"aSugo"_s << u"Help/index.htm"_s << u"file:@PRG@/Help/index.htm"_s;
        QTest::newRow("no help folder") << u"aSugo"_s << QString() << QString();
        QTest::newRow("home page")
            << u"aHonlap"_s << QString() << QString::fromLatin1(MakerHomePage);
        QTest::newRow("mail to the maker") << u"aLevel"_s << QString()
                                           << u"mailto:"_s + QString::fromLatin1(MakerMailAddress) +
                                                  u"?subject=Kalmira%20program"_s;
        QTest::newRow("no news program") << u"aUjdonsag"_s << QString() << QString();
#ifndef Q_OS_WIN
        // The news program row exists only outside Windows.
        QTest::newRow("news program")
            << u"aUjdonsag"_s << u"Ujdonsag"_s << u"file:@PRG@/Ujdonsag"_s;
#endif
    }
    void commandTargets()
    {
        QFETCH(QString, command);
        QFETCH(QString, installed);
        QFETCH(QString, target);
        const QString prg = locations().PrgUtvonal;
        if (!installed.isEmpty())
            test::writeFile(prg + u'/' + installed, "#!/bin/sh\n");
        trigger(command);
        QVERIFY(prompt->asked().isEmpty()); // a failure is never reported
        if (target.isEmpty()) {
            QVERIFY(opened.isEmpty());
            return;
        }
        QCOMPARE(opened.size(), 1);
        // @PRG@ is replaced with the real program folder before the URLs are compared.
        QCOMPARE(opened.first().first, QUrl(QString(target).replace(u"@PRG@"_s, prg)));
        // Each hand-off passes the program folder as its second value.
        QCOMPARE(opened.first().second, prg);
    }

    void informationWindow()
    {
        test::OnModal<Tfrm_Readme> on([](Tfrm_Readme *readme) {
            QCOMPARE(readme->windowTitle(), u"Fontos információk"_s);
            QVERIFY(readme->isModal());
            // The size is allowed up to 30 pixels from 550 by 400 either way.
            QVERIFY(qAbs(readme->width() - 550) < 30 && qAbs(readme->height() - 400) < 30);
            auto *memo = readme->findChild<QPlainTextEdit *>(u"Memo1"_s);
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->font().family(), u"Courier New"_s);
            QCOMPARE(memo->font().pointSize(), 9);
            const QString text = memo->toPlainText();
            QVERIFY(text.contains(u"Belépési kód: rendszergazda"_s));
            QVERIFY(text.contains(u"Jelszó:       rendszergazda"_s));
            QVERIFY(text.contains(u"kis- és nagybetű"_s));
            QVERIFY(text.contains(u"Rendszerkövetelmények"_s));
            QVERIFY(text.contains(QString::fromLatin1(MakerMailAddress)));
            // Esc closes the modal, so trigger returns and the test can go on.
            QTest::keyClick(memo, Qt::Key_Escape);
        });
        trigger(u"aFontos"_s);
        QVERIFY(on.ran());
    }

    // Enter and Esc both close the about window with OK.
    void aboutWindowClosesWithOk_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void aboutWindowClosesWithOk()
    {
        QFETCH(int, key);
        // The about window takes its point size from BetuMeret, checked below as 10.
        Beall.BetuMeret = 10;
        // The result starts at -1, so the final check also shows that the finished signal came.
        int result = -1;
        test::OnModal<Tfrm_Nevjegy> on([&](Tfrm_Nevjegy *about) {
            QCOMPARE(about->windowTitle(), u"Névjegy"_s);
            QCOMPARE(about->size(), QSize(410, 452));
            QCOMPARE(about->font().pointSize(), 10);
            QCOMPARE(about->findChild<QLabel *>(u"lbVerzio"_s)->text(), u"Kalmira\nV3.2.0.58"_s);
            auto *picture = about->findChild<QLabel *>(u"Image1"_s);
            QVERIFY(!picture->pixmap().isNull());
            QCOMPARE(picture->palette().color(QPalette::Window), QColor(255, 208, 174)); // 11456767
            QVERIFY(about->findChild<QLabel *>(u"lbKapcsolat"_s)
                        ->text()
                        .contains(QString::fromLatin1(MakerHomePage)));
            // btOK is the default button, so Enter accepts the window; Esc also has to end it as
            // Accepted.
            QVERIFY(about->findChild<QPushButton *>(u"btOK"_s)->isDefault());
            connect(about, &QDialog::finished, about, [&result](int code) { result = code; });
            // The key goes to the focused widget, as a user's key press would.
            QTest::keyClick(about->focusWidget(), Qt::Key(key));
        });
        trigger(u"aNevjegy"_s);
        QVERIFY(on.ran());
        QCOMPARE(result, int(QDialog::Accepted));
    }

    // Opaque for a second, then a fade of 21 ms steps, and gone after about
    // one and a half seconds by itself; the main window is free meanwhile.
    void splashClosesByItself()
    {
        QWidget owner;
        owner.show();
        QElapsedTimer clock;
        clock.start();
        ShowSplash(&owner);
        // ShowSplash returns before the opaque time is over, so it does not block until the splash
        // closes.
        QVERIFY(clock.elapsed() < Tfrm_Logo::OpaqueMillis);
        // A QPointer becomes null when the splash is deleted, which is how the loop sees that it
        // closed by itself.
        QPointer<Tfrm_Logo> splash = owner.findChild<Tfrm_Logo *>();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QVERIFY(!splash->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(splash->size(), QSize(400, 240));
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);

        QList<int> seen{splash->opacity()};
        qint64 fadeBegan = -1;
        // The loop polls every 5 ms for up to 5 seconds and records each new opacity value.
        while (splash && clock.elapsed() < 5000) {
            QTest::qWait(5);
            if (splash && splash->opacity() != seen.last()) {
                if (fadeBegan < 0)
                    fadeBegan = clock.elapsed();
                seen << splash->opacity();
                // The window's opacity has to follow the splash's 0–255 opacity, for example 245
                // gives 245/255.
                QCOMPARE(splash->windowOpacity(), splash->opacity() / 255.0);
            }
        }
        QVERIFY2(!splash, "the splash did not close by itself");
        const qint64 closed = clock.elapsed();
        QCOMPARE(seen.first(), 255);
        // The fade may begin up to 10 ms before the opaque time, because of timer and polling
        // slack.
        QVERIFY(fadeBegan >= Tfrm_Logo::OpaqueMillis - 10);
        QVERIFY2(closed >= 1400, qPrintable(QString::number(closed)));
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i] < seen[i - 1] && (255 - seen[i]) % 10 == 0);
        QVERIFY(seen.last() > Tfrm_Logo::LastOpacity); // closed at the next step
    }
};

QTEST_MAIN(TestHelpWindows)
#include "test_help_windows.moc"
