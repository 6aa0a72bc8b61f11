// The delimited export's window: its choices, its messages, stopping.
#include "exchange/ui/hatarolt_window.h"
#include "foundation/database.h"
#include "support/books_fixture.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/window_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kalmira;
using namespace Qt::StringLiterals;

using test::field;

// The fixture supplies db, env and openBooks/closeBooks.
class TestHataroltWindow : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<test::ScriptedPrompt> prompt;
    // The window is built over the dataset, so cleanup drops the window first.
    std::unique_ptr<ExportDataset> dataset;
    std::unique_ptr<Tfrm_Hatarolt> window;

    // Inserts rows, builds the dataset from a three-column query with "bevetel" given as key, and
    // shows the export window over it.
    void open(int rows, const QString &proposed = u"bevetelek.csv"_s)
    {
        // Row 1's leiras starts with a character the windows-1250 code page lacks, used to test
        // replacement.
        for (int n = 1; n <= rows; ++n)
            db->exec(u"INSERT INTO bevetel (bevetel, idoszak, leiras, osszeg) "
                     "VALUES (:n, '200601', :l, :n)"_s,
                     {{u"n"_s, n}, {u"l"_s, n == 1 ? u"Ωmega"_s : u"sor"_s}});
        dataset = std::make_unique<ExportDataset>(exportDataset(
            *db, db->exec(u"SELECT bevetel, idoszak, leiras FROM bevetel ORDER BY 1"_s),
            {u"bevetel"_s}));
        window = std::make_unique<Tfrm_Hatarolt>(*dataset, proposed);
        window->show();
        // Waited until active so the focus and key tests below work.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QString path(const QString &name) { return env->path(name); }
    void exportTo(const QString &file)
    {
        field<QLineEdit>(window.get(), "eFilenev")->setText(file);
        field<QPushButton>(window.get(), "bExport")->click();
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"hatarolt_window"_s);
        prompt = std::make_unique<test::ScriptedPrompt>();
    }
    void cleanup()
    {
        window.reset();
        dataset.reset();
        prompt.reset();
        closeBooks();
    }

    void startsWithTheProposedNameAndEveryField()
    {
        open(0);
        QCOMPARE(window->windowTitle(), u"Határolt szöveg export"_s);
        QCOMPARE(field<QLineEdit>(window.get(), "eFilenev")->text(), u"bevetelek.csv"_s);
        auto *list = field<QListWidget>(window.get(), "lbMezok");
        QStringList fields;
        for (int i = 0; i < list->count(); ++i)
            fields << list->item(i)->text() + (list->item(i)->checkState() ? u"+"_s : u"-"_s);
        // Every field starts ticked, in the query's column order.
        QCOMPARE(fields, (QStringList{u"bevetel+"_s, u"idoszak+"_s, u"leiras+"_s}));
        QVERIFY(field<QRadioButton>(window.get(), "rbPontosvesszo")->isChecked());
        QVERIFY(field<QRadioButton>(window.get(), "rbSemmi")->isChecked());
        QCOMPARE(field<QRadioButton>(window.get(), "rbIdezojel")->text(), u"Idézőjel (\")"_s);
        QVERIFY(!field<QCheckBox>(window.get(), "cbTobbsoros")->isChecked());
        QVERIFY(!field<QCheckBox>(window.get(), "cbMezonevek")->isChecked());
        QVERIFY(!field<QPushButton>(window.get(), "bMegallit")->isEnabled());
        QVERIFY(field<QPushButton>(window.get(), "bExport")->isDefault());

        // Tab walks the controls in their order; the choices are reached at
        // their chosen item.
        field<QLineEdit>(window.get(), "eFilenev")->setFocus();
        // The walk starts at the name box; eight Tabs follow.
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        // Of each radio group only the checked button is in the Tab chain: rbPontosvesszo and
        // rbSemmi.
        QCOMPARE(walked, (QStringList{u"eFilenev"_s, u"bExport"_s, u"bBezar"_s, u"rbPontosvesszo"_s,
                                      u"rbSemmi"_s, u"lbMezok"_s, u"cbTobbsoros"_s, u"bOsszes"_s,
                                      u"bEgyikSem"_s}));
        auto *semicolon = field<QRadioButton>(window.get(), "rbPontosvesszo");
        semicolon->setFocus();
        // An arrow key moves within the group, choosing the next separator, rbTabulator.
        QTest::keyClick(semicolon, Qt::Key_Down);
        QVERIFY(field<QRadioButton>(window.get(), "rbTabulator")->isChecked());
    }

    void anEmptyFileNameIsRefused()
    {
        open(1);
        exportTo(QString());
        QCOMPARE(prompt->askedTexts(), QStringList{u"Nincs filenév megadva."_s});
        QCOMPARE(prompt->asked()[0].kind, Ask::Hiba);
        // After the refusal the focus goes back to the name box.
        QCOMPARE(QApplication::focusWidget(), field<QLineEdit>(window.get(), "eFilenev"));
    }

    void exportsTheChosenFieldsAndSaysSo()
    {
        open(2);
        field<QRadioButton>(window.get(), "rbTabulator")->click();
        field<QRadioButton>(window.get(), "rbIdezojel")->click();
        // Everything is unticked, then leiras and bevetel ticked out of order; the file keeps the
        // list order.
        field<QPushButton>(window.get(), "bEgyikSem")->click();
        field<QListWidget>(window.get(), "lbMezok")->item(2)->setCheckState(Qt::Checked);
        field<QListWidget>(window.get(), "lbMezok")->item(0)->setCheckState(Qt::Checked);
        exportTo(path(u"ki.csv"_s));
        // Tab separators, every field quoted, a separator after the last field and CRLF line ends;
        // the missing character became "?".
        QCOMPARE(test::readFile(path(u"ki.csv"_s)),
                 QByteArray("\"sorsz\xe1m\"\t\"le\xedr\xe1s\"\t\r\n\"1\"\t\"?mega\"\t\r\n"
                            "\"2\"\t\"sor\"\t\r\n"));
        // The done message counts the characters the code page could not hold: one here.
        QCOMPARE(prompt->askedTexts(),
                 QStringList{path(u"ki.csv"_s) + u" file kész.\n1 karakter nem írható le a "
                                                 "windows-1250 kódlapon, helyükön \"?\" áll."_s});
        QCOMPARE(field<QProgressBar>(window.get(), "ProgressBar1")->value(), 0);
        QVERIFY(window->isVisible());
    }

    void stoppingKeepsWhatWasWritten()
    {
        // 300 rows make the export long enough for the zero timer to fire while it still runs,
        // which can only happen if the export lets events through.
        open(300);
        auto *stop = field<QPushButton>(window.get(), "bMegallit");
        bool enabledWhileRunning = false;
        QTimer::singleShot(0, stop, [&] {
            enabledWhileRunning = stop->isEnabled();
            stop->click();
        });
        exportTo(path(u"megallitva.csv"_s));
        QVERIFY(enabledWhileRunning);
        // After the export the stop button is disabled again.
        QVERIFY(!stop->isEnabled());
        const QByteArray bytes = test::readFile(path(u"megallitva.csv"_s));
        // The defaults: ";" separator, no quotes, and a header line.
        QVERIFY(bytes.startsWith("sorsz\xe1m;id\xf5szak;le\xedr\xe1s;\r\n"));
        // A header plus 300 rows would end 301 lines, so fewer means the stop cut the export
        // short.
        QVERIFY(bytes.count("\r\n") < 301);
        // A stopped export reports only that the file is done.
        QCOMPARE(prompt->askedTexts(), QStringList{path(u"megallitva.csv"_s) + u" file kész."_s});
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        open(1);
        // Missing folders are not made here; the file cannot be created.
        exportTo(path(u"nincs/ilyen/mappa/ki.csv"_s));
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked()[0].kind, Ask::Hiba);
        QVERIFY(prompt->asked()[0].text.startsWith(u"Hiba: A fájl nem hozható létre: "_s));
        // After the error the export button is usable again.
        QVERIFY(field<QPushButton>(window.get(), "bExport")->isEnabled());
    }

    void browsingFillsTheFileName()
    {
        open(0);
        prompt->answer(path(u"valasztott.csv"_s));
        field<QToolButton>(window.get(), "bTallozas")->click();
        QCOMPARE(field<QLineEdit>(window.get(), "eFilenev")->text(), path(u"valasztott.csv"_s));
        const Question &asked = prompt->asked()[0];
        QCOMPARE(asked.kind, Ask::SaveFile);
        // Browsing starts from the name in the box, with csv as the default suffix.
        QCOMPARE(asked.value.toString(), u"bevetelek.csv"_s);
        QCOMPARE(asked.extra[u"suffix"_s].toString(), u"csv"_s);
        QCOMPARE(asked.extra[u"filter"_s].toString(),
                 u"CSV állományok (*.csv)|*.csv|Text állományok (*.txt)|*.txt|Minden állomány "
                 "(*.*)|*.*"_s);
    }

    // The free SQL window's result: its statement run again for the export,
    // unless it may change the books, which would then change twice.
    void statementOfTheSqlWindow_data()
    {
        QTest::addColumn<QString>("statement");
        // An empty file means the statement must be refused without running.
        QTest::addColumn<QByteArray>("file"); // empty: refused
        QTest::newRow("select") << u"SELECT idoszak, osszeg FROM bevetel ORDER BY 1"_s
                                << QByteArray("idoszak;osszeg;\r\n200601;1;\r\n200601;2;\r\n");
        QTest::newRow("with")
            << u"WITH t AS (SELECT COUNT(*) AS db FROM bevetel) SELECT db FROM t"_s
            << QByteArray("db;\r\n2;\r\n");
        // The statement returns rows but also changes the books, so it is refused.
        QTest::newRow("insert returning")
            << u"INSERT INTO bevetel (bevetel, idoszak) VALUES (9, '200601') RETURNING bevetel"_s
            << QByteArray();
        // A leading WITH does not make a changing statement acceptable either.
        QTest::newRow("with delete returning")
            << u"WITH t AS (SELECT 1) DELETE FROM bevetel WHERE bevetel = 1 RETURNING bevetel"_s
            << QByteArray();
    }
    void statementOfTheSqlWindow()
    {
        QFETCH(QString, statement);
        QFETCH(QByteArray, file);
        open(2);
        // open(2) is used only for its rows; the statement path builds its own window.
        window.reset();
        // "-" tells an unread name apart from an empty one.
        QString proposed = u"-"_s;
        test::OnModal<Tfrm_Hatarolt> export_([&](Tfrm_Hatarolt *w) {
            proposed = field<QLineEdit>(w, "eFilenev")->text();
            field<QLineEdit>(w, "eFilenev")->setText(path(u"sql.csv"_s));
            field<QPushButton>(w, "bExport")->click();
            // Closing ends the modal window so the call below returns.
            w->close();
        });
        HataroltExportStatement(nullptr, *db, statement);
        if (file.isEmpty()) {
            QVERIFY(!export_.ran());
            QCOMPARE(prompt->asked().size(), 1);
            QCOMPARE(prompt->asked()[0].kind, Ask::Hiba);
            // The count is still 2, so the refused statement never ran.
            QCOMPARE(db->scalar(u"SELECT COUNT(*) FROM bevetel"_s).toInt(), 2);
            QVERIFY(!QFile::exists(path(u"sql.csv"_s)));
        } else {
            QVERIFY(export_.ran());
            // A statement's export proposes no file name.
            QCOMPARE(proposed, QString());
            QCOMPARE(test::readFile(path(u"sql.csv"_s)), file);
        }
    }
};

QTEST_MAIN(TestHataroltWindow)
#include "test_hatarolt_window.moc"
