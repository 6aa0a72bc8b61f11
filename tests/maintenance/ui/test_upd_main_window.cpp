/*
 * Checks the database maintenance window: its fixed layout and texts, where the path box gets its
 * starting value, how the two commands move the progress bar and reset it, how an unexpected
 * storage error is reported, and that the close button hides the window. Every test first builds a
 * TestEnv, which the configuration test shows is where the window looks for its configuration
 * files and program folder. The command tests create a data folder through Database with
 * Missing::Create and type it into the path box before clicking. A ScriptedPrompt made before the
 * window records the questions and messages the window raises, so the test can compare them.
 */
#include "support/maintenance_helpers.h"

#include "foundation/prompt.h"
#include "maintenance/ui/upd_main_window.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace kalmira;
using namespace kalmira::test;
using namespace Qt::StringLiterals;

namespace {

// QVERIFY inside this void helper only returns from the helper when the file cannot be opened; the
// failure is recorded, but the calling test keeps running.
void writeIni(const QString &path, const QString &folder)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The folder is pasted into the text unchanged, so backslashes and a trailing separator reach
    // the file exactly as given, which the "as written" row depends on.
    file.write(
        QStringLiteral("[Alapertek]\nBetuMeret=9\n[Adatbazis]\nUtvonal=%1\n").arg(folder).toUtf8());
}

// Collects the first argument of each recorded valueChanged call in emission order, so a test can
// compare every value the bar passed through, including the final reset.
QList<int> values(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &call : spy)
        result << call.at(0).toInt();
    return result;
}

} // namespace

class TestUpdMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsItsControlsInOrder();
    void pathComesFromTheConfiguration_data();
    void pathComesFromTheConfiguration();
    void commandsDriveTheProgressAndReset();
    void unexpectedErrorIsShownUnderTheTitle();
    void bezarasClosesTheWindow();
};

void TestUpdMainWindow::showsItsControlsInOrder()
{
    TestEnv env;
    Tfrm_Upd_Main window;
    window.show();
    // Waiting for the window to be exposed lets geometry settle before button positions and scroll
    // bar ranges are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.objectName(), QStringLiteral("frm_Upd_Main"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Kalmira program adatbázis karbantartás V3.2.0.58"));
    auto *path = window.findChild<QLineEdit *>(QStringLiteral("Utvonal"));
    QVERIFY(path && path->font().bold());
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("Label1")));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Adatbázis elérési útvonala"));

    const QStringList names{u"Karbantartas"_s, u"Verziovaltas"_s, u"Bezaras"_s};
    QList<QPushButton *> buttons;
    for (const QString &name : names) {
        buttons << window.findChild<QPushButton *>(name);
        QVERIFY(buttons.last());
    }
    QCOMPARE(buttons[0]->text().remove(QLatin1Char('&')), QStringLiteral("Karbantartás"));
    QCOMPARE(buttons[1]->text().remove(QLatin1Char('&')), QStringLiteral("Verzióváltás"));
    QCOMPARE(buttons[2]->text().remove(QLatin1Char('&')), QStringLiteral("Bezárás"));
    // The three buttons run left to right; comparing only the first and third y values is enough
    // to show they share a row.
    QVERIFY(buttons[0]->x() < buttons[1]->x() && buttons[1]->x() < buttons[2]->x());
    QCOMPARE(buttons[0]->y(), buttons[2]->y());

    // Moving the books between a folder and a server sits after them.
    auto *athelyezes = window.findChild<QPushButton *>(u"Athelyezes"_s);
    QVERIFY(athelyezes);
    QCOMPARE(athelyezes->text().remove(QLatin1Char('&')), QStringLiteral("Áthelyezés"));
    // Áthelyezés is placed horizontally between Verzióváltás and Bezárás.
    QVERIFY(buttons[1]->x() < athelyezes->x() && athelyezes->x() < buttons[2]->x());

    // Tab order: the path box, then Karbantartás, Bezárás, Verzióváltás,
    // Áthelyezés.
    QStringList chain;
    // Walks the focus chain once around, from the path box back to it, and keeps only visible
    // widgets that take Tab focus, so labels and the NoFocus guide text drop out; the resulting
    // order differs from the left-to-right order on screen.
    for (QWidget *w = path->nextInFocusChain(); w != path; w = w->nextInFocusChain())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            chain << w->objectName();
    QCOMPARE(chain,
             (QStringList{u"Karbantartas"_s, u"Bezaras"_s, u"Verziovaltas"_s, u"Athelyezes"_s}));

    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("Utmutato"));
    QVERIFY(text && text->isReadOnly());
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    // The empty entries stand for the blank lines in the guide text, and two sentences wrap onto a
    // second line.
    QCOMPARE(text->toPlainText().split(QLatin1Char('\n')),
             (QStringList{
                 u"Lépések, ha új verziót kíván telepíteni:"_s, u""_s,
                 u"1. Ellenőrizze, hogy egyetlen számítógépen se fusson az Kalmira program."_s,
                 u"2. Nyomja meg a verzióváltás gombot a frissítéshez."_s,
                 u"3. Nyomja meg a karbantartás gombot az adatbázis hibajavításához, "_s,
                 u"optimalizálásához."_s, u""_s,
                 u"Lépések, ha adatbázisa sérült, vagy csak lassabban fut a program:"_s, u""_s,
                 u"1. Ellenőrizze, hogy egyetlen számítógépen se működjön az Kalmira program."_s,
                 u"2. Nyomja meg a karbantartás gombot az adatbázis hibajavításához, "_s,
                 u"optimalizálásához."_s}));
    // The whole text shows without scrolling.
    QVERIFY(text->verticalScrollBar()->maximum() == 0 &&
            text->horizontalScrollBar()->maximum() == 0);

    QVERIFY(window.findChild<QLabel *>(QStringLiteral("Allapot"))->text().isEmpty());
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    // At rest the bar sits at its minimum of 1; both commands end by setting it back to 1, as
    // commandsDriveTheProgressAndReset checks.
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->value(), 1);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

void TestUpdMainWindow::pathComesFromTheConfiguration_data()
{
    QTest::addColumn<QString>("baseIni");
    QTest::addColumn<QString>("programIni");
    QTest::addColumn<QString>("expected"); // "<program>" stands for PrgUtvonal
    // With neither file present, the path falls back to the program folder followed by /Data.
    QTest::newRow("no file") << QString() << QString() << "<program>/Data";
    // The configured value comes back unchanged, with backslashes and the trailing separator kept.
    QTest::newRow("base folder's file, as written")
        << "D:\\Konyveles\\Data\\" << QString() << "D:\\Konyveles\\Data\\";
    // When both files exist, the one beside the program takes precedence over the one at
    // IniUtvonal.
    QTest::newRow("the file beside the program wins") << "/alap/Data"
                                                      << "/program/Data"
                                                      << "/program/Data";
}

void TestUpdMainWindow::pathComesFromTheConfiguration()
{
    QFETCH(QString, baseIni);
    QFETCH(QString, programIni);
    QFETCH(QString, expected);
    TestEnv env;
    const QString inBase = env.where().IniUtvonal;
    const QString besideProgram = env.where().PrgUtvonal + QStringLiteral("/Kalmira.ini");
    if (!baseIni.isEmpty())
        writeIni(inBase, baseIni);
    if (!programIni.isEmpty())
        writeIni(besideProgram, programIni);
    // The hashes are taken before the window exists and compared after it is destroyed, so
    // anything written while the window opens, shows or closes would show up.
    const QByteArray baseBefore = fileHash(inBase);
    const QByteArray programBefore = fileHash(besideProgram);

    {
        // The inner scope destroys the window before the files are checked.
        Tfrm_Upd_Main window;
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("Utvonal"))->text(),
                 QString(expected).replace(QStringLiteral("<program>"), env.where().PrgUtvonal));
        window.show();
        window.close();
    }
    // The tool only reads the configuration file; it never makes one.
    QCOMPARE(fileHash(inBase), baseBefore);
    QCOMPARE(fileHash(besideProgram), programBefore);
    // Each file exists afterwards only if this row wrote it.
    QCOMPARE(QFileInfo::exists(inBase), !baseIni.isEmpty());
    QCOMPARE(QFileInfo::exists(besideProgram), !programIni.isEmpty());
}

void TestUpdMainWindow::commandsDriveTheProgressAndReset()
{
    TestEnv env;
    {
        // The scope closes the setup connection before the window opens the same folder.
        Database setup(QStringLiteral("Setup"));
        setup.open(env.dataFolder(), Database::Missing::Create);
    }
    ScriptedPrompt prompt;
    Tfrm_Upd_Main window;
    window.findChild<QLineEdit *>(QStringLiteral("Utvonal"))->setText(env.dataFolder());
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("Allapot"));
    QSignalSpy moves(bar, &QProgressBar::valueChanged);

    // The click runs the whole command before returning, so the prompt, the bar and the status
    // line can be checked right away.
    window.findChild<QPushButton *>(QStringLiteral("Karbantartas"))->click();
    QCOMPARE(prompt.askedTexts(), QStringList{QStringLiteral("Indexek újraépítése kész.")});
    QCOMPARE(bar->maximum(), 11);
    // Karbantartás sets the maximum to 11 and steps the bar from 2 to 11, ten steps, then emits 1
    // as it resets.
    QCOMPARE(values(moves), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
    QVERIFY(status->text().isEmpty());

    prompt.clear();
    moves.clear();
    window.findChild<QPushButton *>(QStringLiteral("Verziovaltas"))->click();
    QCOMPARE(prompt.askedTexts(), QStringList{QStringLiteral("Verzióváltás kész")});
    // Verzióváltás uses a maximum of 5: four steps from 2 to 5, then back to 1.
    QCOMPARE(bar->maximum(), 5);
    QCOMPARE(values(moves), (QList<int>{2, 3, 4, 5, 1}));
    QVERIFY(status->text().isEmpty());
    // The buttons are enabled again once a command finishes.
    QVERIFY(window.findChild<QPushButton *>(QStringLiteral("Karbantartas"))->isEnabled());
}

void TestUpdMainWindow::unexpectedErrorIsShownUnderTheTitle()
{
    TestEnv env;
    {
        Database setup(QStringLiteral("Setup"));
        setup.open(env.dataFolder(), Database::Missing::Create);
        // The profit table's name leads to rows that are gone.
        setup.exec(QStringLiteral("ALTER TABLE tmp_nyereseg RENAME TO tmp_regi"));
        // The expected "no such table: main.tmp_regi." message comes from using this view after
        // its underlying table has been dropped.
        setup.exec(QStringLiteral("CREATE VIEW tmp_nyereseg AS SELECT * FROM tmp_regi"));
        setup.exec(QStringLiteral("DROP TABLE tmp_regi"));
    }
    // applicationTitle() returns an assignable reference: the old value is saved, a known caption
    // is set so the error's caption can be checked, and the old value is put back right after the
    // click, before any comparison can fail and leave it changed.
    const QString title = applicationTitle();
    applicationTitle() = QStringLiteral("Kalmira - adatbázis karbantartás");
    ScriptedPrompt prompt;
    Tfrm_Upd_Main window;
    window.findChild<QLineEdit *>(QStringLiteral("Utvonal"))->setText(env.dataFolder());
    window.findChild<QPushButton *>(QStringLiteral("Verziovaltas"))->click();
    applicationTitle() = title;

    // Exactly one AppError is raised: the storage explanation for Error::Kind::Other, followed by
    // the SQLite message.
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked()[0].kind, Ask::AppError);
    QCOMPARE(prompt.asked()[0].caption, QStringLiteral("Kalmira - adatbázis karbantartás"));
    QVERIFY(prompt.asked()[0].text.startsWith(storageErrorExplanation(Error::Kind::Other)));
    QVERIFY2(prompt.asked()[0].text.endsWith(QStringLiteral("no such table: main.tmp_regi.")),
             qPrintable(prompt.asked()[0].text));
    // The status line and the bar stay where the command stopped; the window takes input again.
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Allapot"))->text(),
             QStringLiteral("Mezők ellenőrzése"));
    // The command failed after the bar reached 4 and the status showed "Mezők ellenőrzése";
    // neither is reset after an error.
    QCOMPARE(window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value(), 4);
    QVERIFY(window.findChild<QPushButton *>(QStringLiteral("Verziovaltas"))->isEnabled());

    // The connection was let go: the file can be opened exclusively at once.
    Probe probe(env.dataFolder());
    // BEGIN EXCLUSIVE needs every other connection to the file released, and ROLLBACK drops the
    // lock again without writing anything.
    probe.db().exec(QStringLiteral("BEGIN EXCLUSIVE"));
    probe.db().exec(QStringLiteral("ROLLBACK"));
}

void TestUpdMainWindow::bezarasClosesTheWindow()
{
    TestEnv env;
    Tfrm_Upd_Main window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Bezárás hides the window; isVisible turns false.
    window.findChild<QPushButton *>(QStringLiteral("Bezaras"))->click();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestUpdMainWindow)
#include "test_upd_main_window.moc"
