// The registers reached through the real commands: a ledger's "Nyomtat" and
// the main window's "Nyereség számítás", with the prompt seam answering the
// period and the output choice, and the windows that follow driven by hand.
#include "exchange/ui/hatarolt_window.h"
#include "foundation/database.h"
#include "foundation/ui/icons.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/kiadas_window.h"
#include "ledgers/ui/obligation_ledger_window.h"
#include "ledgers/ui/open_obligation_ledger.h"
#include "reports/ui/nyom_valaszt_dialog.h"
#include "reports/ui/report_preview.h"
#include "shell/ui/main_window.h"
#include "support/on_modal.h"
#include "support/pdf_text.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"
#include "support/window_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

using test::field;

// Drives the program through its main window. Each test builds a fresh environment, scripted
// prompt and main window, and puts three income rows in the books. It answers questions through
// the prompt while OnModal handlers work the modal windows that appear.
class TestReportCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestEnv> m_env;
    // The program's questions are answered from this script, and asked() records each question for
    // the checks.
    std::unique_ptr<test::ScriptedPrompt> m_prompt;
    std::unique_ptr<Tfrm_Main> m_main;

    // The database the main window opened, so rows written here are what its commands read.
    Database &db() { return m_main->database(); }

    // The ledger's print command, answered with the range and the output.
    void print(QWidget *ledger, int choice)
    {
        // The range is answered first and the output choice second. Choice 0 opens the preview, 1
        // prints and 2 exports to a file, as the tests below use them.
        m_prompt->answer(QStringList{u"200601"_s, u"200612"_s}).answer(choice);
        ledger->findChild<QAction *>(u"aNyomtat"_s)->trigger();
    }
    // Runs the export window with its proposed name replaced by a file of
    // the test; returns the proposed name, the written file in *bytes.
    QString exportWith(const std::function<void()> &command, QByteArray *bytes,
                       bool fieldNames = false)
    {
        const QString path = m_env->path(u"export.csv"_s);
        QString proposed;
        // The handler is registered before command() runs, because the export window is modal and
        // is only reached from inside the command. It reads the proposed name before overwriting
        // it with the test's path.
        test::OnModal<Tfrm_Hatarolt> window([&](Tfrm_Hatarolt *w) {
            proposed = field<QLineEdit>(w, "eFilenev")->text();
            field<QLineEdit>(w, "eFilenev")->setText(path);
            field<QCheckBox>(w, "cbMezonevek")->setChecked(fieldNames);
            field<QPushButton>(w, "bExport")->click();
            w->close();
        });
        command();
        // If the window never appears only a warning is logged, and the test then fails on the
        // returned name and bytes.
        if (!window.ran())
            qWarning("the export window did not come");
        *bytes = test::readFile(path);
        return proposed;
    }

private Q_SLOTS:
    void init()
    {
        // The environment, with 2007-01-10 as today, exists before the prompt and the main window;
        // cleanup destroys them in reverse order.
        m_env = std::make_unique<test::TestEnv>(QDate(2007, 1, 10));
        m_prompt = std::make_unique<test::ScriptedPrompt>();
        m_main = std::make_unique<Tfrm_Main>();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        // Questions asked while the main window opened are dropped, so asked() holds only the
        // test's own.
        m_prompt->clear();
        // Rows 1 and 2 fall into 200601 to 200612: a negative row whose description looks like a
        // spreadsheet formula, and one with accented text and a remark. Row 3 lies in 2007 and
        // stays out of every range used here.
        db().exec(u"INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, bizonylat, leiras, "
                  "osszeg, novelo, csokkento, adoalap, adoeloleg, lezarva, megjegyzes, fizetve) "
                  "VALUES (1, '200602', '20061', '2006-02-01', 'A-1', '=HYPERLINK(\"x\")', "
                  "-5000, 0, 0, -5000, -750, 'N', NULL, 'I'),"
                  "(2, '200603', '20061', '2006-03-01', 'A-2', 'Árvíztűrő', 12000, 0, 0, 12000, "
                  "1800, 'N', 'jó', 'N'),"
                  "(3, '200701', '20071', '2007-01-02', 'A-3', 'jövő év', 1, 0, 0, 1, 0, 'N', "
                  "NULL, 'I')"_s);
    }
    void cleanup()
    {
        m_main.reset();
        m_prompt.reset();
        m_env.reset();
    }

    void ledgersOfferTheirCsvFile_data()
    {
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("income") << u"bevetel"_s << u"bevetelek.csv"_s
                                << QByteArray("bevetel;idoszak;negyedev;datum;bizonylat;leiras;"
                                              "osszeg;novelo;csokkento;adoalap;adoeloleg;"
                                              "lezarva;megjegyzes;fizetve;\r\n");
        QTest::newRow("expenses") << u"kiadas"_s << u"kiadasok.csv"_s
                                  << QByteArray("kiadas;idoszak;negyedev;datum;bizonylat;leiras;"
                                                "osszeg;lezarva;megjegyzes;\r\n");
        QTest::newRow("taxes") << u"ado"_s << u"ado.csv"_s
                               << QByteArray("adotip;sorszam;dat_esedekes;idoszak;adoalap;mertek;"
                                             "csokkento;fizetendo;dat_kifizet;dat_bevall;"
                                             "adotip_nev;kifizetve;bevallva;novelo;ft_fizetve;"
                                             "ft_hatralek;amertek;acsokkmertek;anovmertek;\r\n");
        QTest::newRow("contributions")
            << u"jarulek"_s << u"jarulek.csv"_s
            << QByteArray("jarulektip;sorszam;dat_esedekes;idoszak;adoalap;mertek;csokkento;"
                          "fizetendo;dat_kifizet;dat_bevall;jarulektip_nev;kifizetve;bevallva;"
                          "novelo;ft_fizetve;ft_hatralek;amertek;acsokkmertek;anovmertek;\r\n");
    }
    void ledgersOfferTheirCsvFile()
    {
        QFETCH(QString, ledger);
        QFETCH(QString, proposed);
        QFETCH(QByteArray, header);
        // Each ledger is opened through its own entry point; taxes and contributions open type 1
        // with a caption.
        const LedgerContext context = m_main->ledgerContext();
        QWidget *window = nullptr;
        if (ledger == u"bevetel"_s)
            window = Tfrm_Bevetel::Open(context);
        else if (ledger == u"kiadas"_s)
            window = Tfrm_Kiadas::Open(context);
        else if (ledger == u"ado"_s)
            window = OpenAdo(context, 1, u"EVA"_s);
        else
            window = OpenJarulek(context, 1, u"Nyugdíjjárulék"_s);
        QByteArray bytes;
        // With field names ticked, the file's first line up to and including its CRLF is the
        // header of raw column names, each followed by a semicolon.
        QCOMPARE(exportWith([&] { print(window, 2); }, &bytes, true), proposed);
        QCOMPARE(bytes.left(bytes.indexOf('\n') + 1), header);
        // After writing, the program reports the finished file by its full path.
        QCOMPARE(m_prompt->asked().last().text, m_env->path(u"export.csv"_s) + u" file kész."_s);
    }

    void incomeAsCsvThroughNyomtat()
    {
        QByteArray bytes;
        // Without field names the header uses the column titles instead. The bytes are compared
        // exactly, so encoding and quoting both matter: the formula-like description is written
        // with a leading apostrophe inside double quotes with its own quotes doubled, and the 2007
        // row is absent.
        exportWith([&] { print(Tfrm_Bevetel::Open(m_main->ledgerContext()), 2); }, &bytes);
        QCOMPARE(bytes,
                 QByteArray("sorsz\xe1m;id\xf5szak;negyed\xe9v;d\xe1tum;bizonylat;le\xedr\xe1s;"
                            "\xf6sszeg;n\xf6vel\xf5;cs\xf6kkent\xf5;ad\xf3"
                            "alap;ad\xf3"
                            "el\xf5leg;lezarva;megjegyz\xe9s;fiz?;\r\n"
                            "1;200602;20061;2006.02.01.;A-1;\"'=HYPERLINK(\"\"x\"\")\";-5000;0;0;"
                            "-5000;-750;N;;I;\r\n"
                            "2;200603;20061;2006.03.01.;A-2;\xc1rv\xedzt\xfbr\xf5;12000;0;0;12000;"
                            "1800;N;j\xf3;N;\r\n"));
    }

    void incomePreviewSavedAsPdf()
    {
        const QString path = m_env->path(u"bevetel.pdf"_s);
        int zoom = 0;
        QString caption;
        // The preview is modal, so everything about it is read and done inside the handler. Its
        // PDF action asks for a file name, which the queued answer replaces with the test's path.
        test::OnModal<report::ReportPreview> preview([&](report::ReportPreview *window) {
            zoom = window->zoomPercent();
            caption = window->windowTitle();
            m_prompt->answer(path);
            window->findChild<QAction *>(u"aPdf"_s)->trigger();
            window->close();
        });
        print(Tfrm_Bevetel::Open(m_main->ledgerContext()), 0);
        QVERIFY(preview.ran());
        // The preview opens at 80 % and names the register in its caption.
        QCOMPARE(zoom, 80);
        QCOMPARE(caption, u"Nyomtatási kép - Bevételi nyilvántartás"_s);
        // The name the program proposed for the PDF, before the answer replaced it.
        QCOMPARE(m_prompt->asked().last().value.toString(), u"bevetelek.pdf"_s);
        const QStringList lines = test::pdfLines(test::pdfText(path), 0);
        // In the PDF the formula-like description prints unchanged and the remark jó sits on its
        // own line. The totals are -5000 + 12000 = 7000 and -750 + 1800 = 1050.
        QCOMPARE(lines.mid(3, 4),
                 (QStringList{
                     u"1 2006.02.01. A-1 =HYPERLINK(\"x\") -5 000 0 0 -5 000 -750"_s,
                     u"2 2006.03.01. A-2 Árvíztűrő 12 000 0 0 12 000 1 800"_s,
                     u"jó"_s,
                     u"időszak összesen 7 000 0 0 7 000 1 050"_s,
                 }));
    }

    void withoutAPrinterNothingIsPrinted()
    {
        // The check only applies without printers, where choosing to print ends in an error
        // message.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer");
        print(Tfrm_Kiadas::Open(m_main->ledgerContext()), 1);
        QCOMPARE(m_prompt->asked().last().kind, Ask::Hiba);
        QCOMPARE(m_prompt->asked().last().text,
                 u"Nincs nyomtató telepítve, a jelentés nem nyomtatható ki."_s);
    }

    void cancelledChoiceProducesNothing()
    {
        m_prompt->answer(QStringList{u"200601"_s, u"200612"_s}).cancel();
        m_main->command(u"aNyomNyereseg"_s)->trigger();
        // Exactly two questions are asked, the second being the output choice, and no modal window
        // is left open.
        QCOMPARE(m_prompt->asked().size(), 2);
        QCOMPARE(m_prompt->asked()[1].kind, Ask::NyomValaszt);
        QVERIFY(!QApplication::activeModalWidget());
        // The calculation ran before the question.
        QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM tmp_nyereseg"_s).toInt(), 2);
    }

    void profitCommandCalculatesAndExports()
    {
        // An expense in 200603 makes that period's profit differ from its income.
        db().exec(u"INSERT INTO kiadas (kiadas, idoszak, osszeg) VALUES (1, '200603', 2000.5)"_s);
        QByteArray bytes;
        const QString proposed = exportWith(
            [&] {
                m_prompt->answer(QStringList{u"200601"_s, u"200612"_s}).answer(2);
                m_main->command(u"aNyomNyereseg"_s)->trigger();
            },
            &bytes);
        // The range question proposed the current year, 200701 to 200712, from the test day
        // 2007-01-10.
        QCOMPARE(m_prompt->asked()[0].value.toStringList(),
                 (QStringList{u"200701"_s, u"200712"_s}));
        QCOMPARE(proposed, u"nyereseg.csv"_s);
        // Columns come in the order idoszak, bevetel, ado, jarulek, haszon, kiadas, and empty
        // cells stand for absent values. 200603 gives 12000 - 2000.5 = 9999,5 with a decimal
        // comma.
        QCOMPARE(bytes, QByteArray("idoszak;bevetel;ado;jarulek;haszon;kiadas;\r\n"
                                   "200602;-5000;;;-5000;;\r\n"
                                   "200603;12000;;;9999,5;2000,5;\r\n"));
    }

    void outputChoiceShowsThePictureOfTheChosenItem()
    {
        QList<int> pictures;
        // Records the preselected choice and its picture, then the picture after the export button
        // is picked, before Return accepts the dialog.
        test::OnModal<Tfrm_NyomValaszt> dialog([&](Tfrm_NyomValaszt *d) {
            pictures << d->choice() << d->pictureShown();
            field<QRadioButton>(d, "rbExcelbe")->click();
            pictures << d->pictureShown();
            QTest::keyClick(d, Qt::Key_Return);
        });
        // ask returns the chosen item's number, 2 for the export button.
        QCOMPARE(Tfrm_NyomValaszt::ask({}, m_main.get()), QVariant(2));
        QCOMPARE(pictures, (QList<int>{0, 0, 2}));
        test::OnModal<Tfrm_NyomValaszt> cancelled(
            [](Tfrm_NyomValaszt *d) { QTest::keyClick(d, Qt::Key_Escape); });
        // Escape cancels the dialog, and ask then returns an invalid QVariant.
        QVERIFY(!Tfrm_NyomValaszt::ask({}, m_main.get()).isValid());
    }
};

QTEST_MAIN(TestReportCommands)
#include "test_report_commands.moc"
