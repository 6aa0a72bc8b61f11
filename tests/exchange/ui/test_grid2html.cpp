// The HTML export window, reached from a real ledger through the program's outputs.
#include "exchange/ui/grid2html.h"
#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/ui/indit.h"
#include "foundation/windows1250.h"
#include "ledgers/ui/bevetel_window.h"
#include "shell/ui/mdi_children.h"
#include "shell/ui/program_outputs.h"
#include "support/books_fixture.h"
#include "support/fake_mail_program.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

using namespace kalmira;
using namespace Qt::StringLiterals;

using test::field;

namespace {

// The page as a reader sees it: the code page decoded, the markup rendered.
QString renderedText(const QByteArray &page)
{
    // Each byte is turned back into a character before parsing.
    QString html;
    for (const char byte : page) {
        const uchar b = uchar(byte);
        // Bytes below 0x80 stand for themselves.
        char32_t found = b;
        // For a higher byte, the code points 0x80 to 0x21FF are searched for the first one
        // windows1250Byte maps to it; if none does, the byte's own value is kept.
        if (b >= 0x80)
            for (char32_t c = 0x80; c < 0x2200; ++c)
                if (windows1250Byte(c) == char(b)) {
                    found = c;
                    break;
                }
        // Every candidate is below 0x2200, so it fits in one UTF-16 unit.
        html += QChar(char16_t(found));
    }
    // QTextDocument parses the markup and its escapes, so toPlainText gives the text a reader
    // sees, e.g. an escaped "<b>" back as the literal characters.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

// The fixture supplies db, env and openBooks/closeBooks.
class TestGrid2Html : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> prompt;
    // outputs is handed to the ledger window, and stage is the MDI area it opens in.
    std::unique_ptr<ProgramOutputs> outputs;
    std::unique_ptr<QMdiArea> stage;
    // A raw pointer, reset by each init; cleanup does not delete it.
    Tfrm_Bevetel *window = nullptr;
    // Every URL the desktop hand-off was asked to open, recorded instead of opened.
    QList<QUrl> opened;
    // Kept so cleanup can put the earlier hand-off back for whatever runs next.
    DesktopHandOff previousHandOff;

    QString htmlFolder() const { return env->path(u"Html"_s); }
    // The path the export window proposes: the HtmlUt folder plus "bev_telek.htm".
    QString proposed() const { return htmlFolder() + u"/bev_telek.htm"_s; }

    // The ledger's "Html export" with a step played on the export window.
    void exportWith(const std::function<void(Tfrm_Grid2Html *)> &step)
    {
        // OnModal plays step on the export window once it appears modally; ran() shows that the
        // ledger's action really brought it up.
        test::OnModal<Tfrm_Grid2Html> on(step);
        window->aHtml->trigger();
        QVERIFY(on.ran());
    }
    static void click(Tfrm_Grid2Html *dialog, const char *name)
    {
        // field finds the child by its object name; a real mouse click goes through the button as
        // a user's would.
        QTest::mouseClick(field<QAbstractButton>(dialog, name), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"grid2html"_s);
        // Pointing HtmlUt at the test folder is what makes proposed() the suggested path.
        Beall.HtmlUt = htmlFolder();
        prompt = std::make_unique<test::ScriptedPrompt>();
        // The replaced hand-off only records the URL.
        previousHandOff =
            setDesktopHandOff([this](const QUrl &url, const QString &) { opened << url; });
        // Thirty rows, each with osszeg 1000, so the total is 30 000; row 7 carries markup
        // characters in leiras to test escaping.
        for (int n = 1; n <= 30; ++n)
            db->exec(u"INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, leiras, osszeg, "
                     "lezarva, fizetve) VALUES (:n, '200605', '20062', '2006-05-10', :l, 1000, "
                     "'N', 'I')"_s,
                     {{u"n"_s, n}, {u"l"_s, n == 7 ? u"Alma <b> & körte"_s : u"sor %1"_s.arg(n)}});
        outputs = std::make_unique<ProgramOutputs>(*db);
        stage = std::make_unique<QMdiArea>();
        stage->resize(1100, 500);
        stage->show();
        // Made active so the MDI child can take focus and keys.
        QApplication::setActiveWindow(stage.get());
        window = Tfrm_Bevetel::Open({*db, MdiChildren::of(stage.get()), *outputs});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Row 17 is made current so each test can check the export leaves it there.
        QVERIFY(window->grid()->selectKey(17));
    }
    void cleanup()
    {
        // Torn down in reverse of init: the stage with its window before outputs, the hand-off
        // restored, then the prompt and the books.
        stage.reset();
        outputs.reset();
        setDesktopHandOff(previousHandOff);
        opened.clear();
        prompt.reset();
        closeBooks();
    }

    // "OK" writes the page of the grid, opens it and closes the window; the
    // ledger keeps its current row.
    void okWritesOpensAndKeepsTheRow()
    {
        exportWith([&](Tfrm_Grid2Html *dialog) {
            QCOMPARE(dialog->windowTitle(), u"HTML export"_s);
            QCOMPARE(field<QLineEdit>(dialog, "edUtvonal")->text(),
                     QDir::toNativeSeparators(proposed()));
            QVERIFY(field<QCheckBox>(dialog, "cbMegnyit")->isChecked());
            QVERIFY(field<QPushButton>(dialog, "btOK")->isDefault());
            click(dialog, "btOK");
        });
        const QByteArray page = test::readFile(proposed());
        // The page is written in the windows-1250 code page, so these checks compare raw bytes.
        QVERIFY(page.contains("<title>Bev\xe9telek</title>"));
        QVERIFY(page.contains("\xd6sszesen 30 sor."));
        // 30 rows × 1000 gives the total 30 000, written in a right-aligned paragraph.
        QVERIFY(page.contains("<p align=\"right\">30 000</strong>")); // the total of osszeg
        // Every shown column of the grid, in its order, with its title.
        QVERIFY(page.indexOf("<strong>bizonylat</strong>") <
                page.indexOf("<strong>le\xedr\xe1s</strong>"));
        // The "bgcolor" count is tied to the model's column count, two per column, so a dropped or
        // extra column changes it.
        QCOMPARE(page.count("bgcolor"), 2 * window->model()->columnCount());
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(proposed())});
        QCOMPARE(window->grid()->currentKey(), QVariant(17));
        // Row 7's markup comes back as literal text once rendered, which holds only if the page
        // escaped it.
        QVERIFY(renderedText(page).contains(u"Alma <b> & körte"_s));
    }

    void cancelWritesNothing()
    {
        // Cancel leaves no file behind and opens nothing.
        exportWith([&](Tfrm_Grid2Html *dialog) { click(dialog, "btMegsem"); });
        QVERIFY(!QFile::exists(proposed()));
        QVERIFY(opened.isEmpty());
    }

    // A place chosen in a folder that does not exist yet: the folders are made.
    void browsedPathInMissingFolders()
    {
        // Neither "uj" nor "mappa" exists yet.
        const QString chosen = env->path(u"uj/mappa/lap.htm"_s);
        // The scripted prompt answers the save-file question with this path.
        prompt->answer(chosen);
        exportWith([&](Tfrm_Grid2Html *dialog) {
            auto *megnyit = field<QCheckBox>(dialog, "cbMegnyit");
            // With the box unticked, the written page is not opened.
            megnyit->setChecked(false);
            click(dialog, "btTallozas");
            QCOMPARE(field<QLineEdit>(dialog, "edUtvonal")->text(),
                     QDir::toNativeSeparators(chosen));
            click(dialog, "btOK");
        });
        const Question &asked = prompt->asked().first();
        QCOMPARE(asked.kind, Ask::SaveFile);
        QCOMPARE(asked.extra.value(u"filter"_s).toString(),
                 u"HTML dokumentum (*.htm;*.html)|*.htm;*.html"_s);
        // Browsing starts from the proposed path, in native separators.
        QCOMPARE(asked.value.toString(), QDir::toNativeSeparators(proposed()));
        QVERIFY(test::readFile(chosen).contains("\xd6sszesen 30 sor."));
        QVERIFY(opened.isEmpty());
    }

    // "E-Mail" never opens the page, leaves the box unticked for a following
    // "OK", and the window stays open.
    void eMailHandsThePageToTheMailProgram()
    {
        // Exit code 0: the hand-off succeeds.
        const test::FakeMailProgram mail(0);
        exportWith([&](Tfrm_Grid2Html *dialog) {
            click(dialog, "btEMail");
            QVERIFY(dialog->isVisible());
            QVERIFY(!field<QCheckBox>(dialog, "cbMegnyit")->isChecked());
            // The progress bar is back at 0 after the page is written.
            QCOMPARE(field<QProgressBar>(dialog, "ProgressBar1")->value(), 0);
            click(dialog, "btOK");
        });
        QVERIFY(opened.isEmpty());
        // The attachment is passed as proposed(), not in native separators.
        QCOMPARE(mail.arguments(),
                 (QStringList{u"--utf8"_s, u"--subject"_s, u"Html küldés"_s, u"--body"_s,
                              u"Html küldés"_s, u"--attach"_s, proposed()}));
        QVERIFY(prompt->asked().isEmpty()); // nothing to report
        QVERIFY(QFile::exists(proposed()));
    }

    void noMailProgramTellsTheUser()
    {
        // nullopt: no xdg-email at all.
        const test::FakeMailProgram none(std::nullopt);
        exportWith([&](Tfrm_Grid2Html *dialog) {
            click(dialog, "btEMail");
            QVERIFY(dialog->isVisible());
            click(dialog, "btMegsem");
        });
        // Exactly one error box, of kind Hiba, naming both the missing mail program and the page's
        // path.
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().first().kind, Ask::Hiba);
        QVERIFY(prompt->askedTexts().first().contains(u"levelezőprogram"_s));
        QVERIFY(prompt->askedTexts().first().contains(QDir::toNativeSeparators(proposed())));
        QVERIFY(opened.isEmpty());
    }

    // A page that cannot be written: the reason in the error box, the window
    // stays, nothing opened or mailed.
    void unwritablePlaceIsReported_data()
    {
        // Where the page is written, the text the error must contain, and the kind of box.
        QTest::addColumn<QString>("relative"); // "-": the box left empty
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("kind");
        // "fajl.txt" is made a file below, so a folder under it cannot be made.
        QTest::newRow("folder under a file")
            << u"fajl.txt/lap.htm"_s << u"Nem hozható létre a mappa"_s << int(Ask::AppError);
        // "Html" is made a folder below, so a file of that name cannot be written.
        QTest::newRow("a folder of that name")
            << u"Html"_s << u"A fájl nem írható"_s << int(Ask::AppError);
        QTest::newRow("no path") << u"-"_s << u"Nincs filenév megadva."_s << int(Ask::Hiba);
    }
    void unwritablePlaceIsReported()
    {
        QFETCH(QString, relative);
        QFETCH(QString, said);
        QFETCH(int, kind);
        // The file and folder the first two rows collide with.
        test::writeFile(env->path(u"fajl.txt"_s), "x");
        QDir().mkpath(htmlFolder());
        const test::FakeMailProgram mail(0);
        exportWith([&](Tfrm_Grid2Html *dialog) {
            field<QLineEdit>(dialog, "edUtvonal")
                ->setText(relative == u"-"_s ? QString() : env->path(relative));
            // OK fails and the window stays; E-Mail then tries to write the same page, fails again
            // and the window stays enabled.
            click(dialog, "btOK");
            QVERIFY(dialog->isVisible());
            click(dialog, "btEMail");
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->isEnabled());
            click(dialog, "btMegsem");
        });
        // Two boxes, one for each click; only the first is checked for kind and text.
        QCOMPARE(prompt->asked().size(), 2);
        QCOMPARE(int(prompt->asked().first().kind), kind);
        QVERIFY2(prompt->askedTexts().first().contains(said),
                 qPrintable(prompt->askedTexts().first()));
        QVERIFY(opened.isEmpty());
        // Because the page was never written, the mail program is never called.
        QVERIFY(!mail.called());
        QCOMPARE(window->grid()->currentKey(), QVariant(17));
    }
};

// QTEST_MAIN starts a full QApplication, which the widgets need.
QTEST_MAIN(TestGrid2Html)
#include "test_grid2html.moc"
