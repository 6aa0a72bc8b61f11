// The five input dialogs driven through their real widgets.
#include "foundation/beall.h"
#include "foundation/input_prompts.h"
#include "foundation/ui/date_field.h"
#include "foundation/ui/datumbe_dialog.h"
#include "foundation/ui/idoszak_dialog.h"
#include "foundation/ui/inp_str_dialog.h"
#include "foundation/ui/inp_szam_dialog.h"
#include "foundation/ui/negyedev_dialog.h"
#include "foundation/ui/widget_prompt.h"
#include "foundation/window_positions.h"
#include "support/on_modal.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Looks up a line edit by its object name among all of the dialog's descendants. When none
// matches, qFatal stops the whole test run, so a renamed field fails loudly instead of handing a
// null pointer to the test.
QLineEdit *edit(QWidget *dialog, const char *name)
{
    auto *found = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no field %s", name);
    return found;
}

// Gives the field focus first, so the clicks pass through its focus and mask handling. It then
// clears the field, so the keys replace what was shown instead of being appended to it.
void typeInto(QLineEdit *field, const QString &keys)
{
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, keys);
}

} // namespace

// Every test builds its own dialog on the stack, so no widget outlives its test. Only the test
// environment is shared, and init and cleanup replace it around each test function and each data
// row.
class TestInputDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each one starts from a fresh
    // environment; saveDialogStartsInAFolderThatExists reads its base folder.
    void init() { m_env = std::make_unique<test::TestEnv>(); }
    void cleanup() { m_env.reset(); }

    // The period mask shows a dot after the fourth character, while text() returns only what was
    // typed. So "200605" is displayed as "2006.05" and read back as "200605".
    void periodCodeTypedAndShown()
    {
        test::ScriptedPrompt prompt;
        Tfrm_InpStr dialog;
        dialog.setUp(QStringLiteral("Időszak"),
                     QStringLiteral("Add meg az időszakot (pl. 2006.02)"), QStringLiteral("200605"),
                     QString::fromLatin1(IdoszakMaszk));
        QLineEdit *field = edit(&dialog, "Edit1");
        QCOMPARE(field->displayText(), QStringLiteral("2006.05"));

        // The shown value is cleared first, so the field ends up holding only the six new digits.
        typeInto(field, QStringLiteral("200602"));
        QCOMPARE(field->displayText(), QStringLiteral("2006.02"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.text(), QStringLiteral("200602"));
        QVERIFY(prompt.asked().isEmpty());
    }

    // The mask takes letters as well as digits and does not change their case. So "ab12cd" shows
    // as "ab12.cd" and reads back unchanged.
    void stringDialogKeepsLowerCaseAndRefusesGaps()
    {
        test::ScriptedPrompt prompt;
        Tfrm_InpStr dialog;
        dialog.setUp(QStringLiteral("Időszak"), QString(), QString(),
                     QString::fromLatin1(IdoszakMaszk));
        QLineEdit *field = edit(&dialog, "Edit1");
        typeInto(field, QStringLiteral("ab12cd"));
        QCOMPARE(field->displayText(), QStringLiteral("ab12.cd"));
        QCOMPARE(dialog.text(), QStringLiteral("ab12cd"));

        // Five characters leave one place of the mask empty. Accept then refuses with the common
        // message, and the result stays Rejected.
        typeInto(field, QStringLiteral("20061"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompt.askedTexts(), QStringList{QStringLiteral("Nem megfelelő érték.")});
    }

    // The range is given back to front (December before January). The test checks that both ends
    // come back exactly as set, not swapped or refused.
    void periodRangeKeepsReversedRangeAndEnterMovesOn()
    {
        Tfrm_Idoszak dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Időszak megadása"));
        dialog.setRange(QStringLiteral("200612"), QStringLiteral("200601"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *tol = edit(&dialog, "eTol");
        QLineEdit *ig = edit(&dialog, "eIg");
        QCOMPARE(tol->displayText(), QStringLiteral("2006.12"));
        tol->setFocus();
        // In this dialog Return moves focus to the next field instead of triggering the default
        // button, so the dialog is still visible afterwards.
        QTest::keyClick(tol, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ig);
        QVERIFY(dialog.isVisible()); // Enter moved on, it did not accept
        dialog.accept();
        QCOMPARE(dialog.tol(), QStringLiteral("200612"));
        QCOMPARE(dialog.ig(), QStringLiteral("200601"));
    }

    // The quarter place takes a digit but not a letter: the "x" is dropped and the 5 fills the
    // place. The 5 is accepted as typed, with no range check in this path.
    void quarterTakesAnyDigit()
    {
        Tfrm_Negyedev dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Negyedév megadás"));
        QLineEdit *field = edit(&dialog, "eNegyedev");
        typeInto(field, QStringLiteral("2006x5"));
        QCOMPARE(field->displayText(), QStringLiteral("2006.5"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.negyedev(), QStringLiteral("20065"));
    }

    // The suggested number is written with a decimal comma ("1234,5" for 1234.5) and aligned to
    // the right.
    void numberDialog()
    {
        test::ScriptedPrompt prompt;
        Tfrm_Inp dialog;
        dialog.setUp(QStringLiteral("Összeg"), QStringLiteral("Add meg az összeget"), 1234.5);
        QLineEdit *field = edit(&dialog, "Edit1");
        QCOMPARE(field->text(), QStringLiteral("1234,5"));
        QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

        // A typo is neither dropped nor taken for another number: it stays
        // as typed and OK refuses it; so does pasted text and an empty field.
        for (const QString &wrong : {QStringLiteral("12o00"), QStringLiteral("abc"), QString()}) {
            // Each wrong text is typed into an emptied field, and the OK button is found by its
            // object name. The check after each click needs a new message every time, the result
            // still Rejected and the text untouched.
            field->clear();
            QTest::keyClicks(field, wrong);
            dialog.findChild<QPushButton *>(QStringLiteral("OK"))->click();
            QCOMPARE(prompt.askedTexts().last(), QStringLiteral("Nem megfelelő érték."));
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(field->text(), wrong);
        }
        // One message for each of the three wrong entries, the empty field included.
        QCOMPARE(prompt.asked().size(), 3);

        field->clear();
        // insert() puts in the whole string at once, as a paste would. The grouping space in "12
        // 500" is accepted and read as 12500, with no further message.
        field->insert(QStringLiteral("12 500"));
        dialog.findChild<QPushButton *>(QStringLiteral("OK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.value(), 12500.0);
        QCOMPARE(prompt.asked().size(), 3);
    }

    // The suggested amount is selected when the dialog opens: what is typed
    // replaces it, and a typo is refused, never answered with the suggestion.
    void numberTypedOverTheSuggestion_data()
    {
        QTest::addColumn<QString>("typed");
        // The typed amounts are all positive, so a negative expected value can mark a row as
        // refused.
        QTest::addColumn<double>("accepted"); // -1: refused
        QTest::newRow("amount") << "12500" << 12500.0;
        QTest::newRow("grouped") << "12 500" << 12500.0;
        QTest::newRow("letter o") << "12o00" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
    }
    // The dialog selects the suggestion as it opens, so the typed keys replace it. If it were not
    // selected, "12500" would be appended after 15000.
    void numberTypedOverTheSuggestion()
    {
        QFETCH(QString, typed);
        QFETCH(double, accepted);
        test::ScriptedPrompt prompt;
        Tfrm_Inp dialog;
        dialog.setUp(QStringLiteral("Összeg"), QStringLiteral("Add meg az összeget"), 15000);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *field = edit(&dialog, "Edit1");
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // On a refusal the dialog stays open, shows exactly one message and keeps the typo as
        // typed.
        if (accepted >= 0) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.value(), accepted);
        } else {
            QVERIFY(dialog.isVisible());
            QCOMPARE(prompt.askedTexts(), QStringList{QStringLiteral("Nem megfelelő érték.")});
            QCOMPARE(field->text(), typed);
        }
    }

    // "-7,25" checks that a minus sign and a decimal comma are both read: Return accepts and the
    // value is -7.25. Escape on a second dialog rejects it and hides it.
    void numberDialogKeys()
    {
        Tfrm_Inp dialog;
        dialog.setUp(QStringLiteral("Összeg"), QString(), 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *field = edit(&dialog, "Edit1");
        typeInto(field, QStringLiteral("-7,25"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.value(), -7.25);

        Tfrm_Inp cancelled;
        cancelled.setUp(QStringLiteral("Összeg"), QString(), 3);
        cancelled.show();
        QVERIFY(QTest::qWaitForWindowActive(&cancelled));
        QTest::keyClick(edit(&cancelled, "Edit1"), Qt::Key_Escape);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
        QVERIFY(!cancelled.isVisible());
    }

    // An empty caption falls back to the default title, and the date is shown as "2006.03.15."
    // with a closing dot. Calling setUp again on the same dialog replaces the title.
    void dateCaption()
    {
        Tfrm_Datumbe dialog;
        dialog.setUp(QDate(2006, 3, 15), QString());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dátum megadása"));
        QCOMPARE(edit(&dialog, "eAlso")->text(), QStringLiteral("2006.03.15."));
        dialog.setUp(QDate(2006, 3, 15), QStringLiteral("Befizetés dátuma"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Befizetés dátuma"));
    }

    // The date is typed over the one shown, which the dialog selects, and
    // Enter accepts it; a day the calendar lacks keeps the dialog open.
    void dateTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("accepted"); // invalid: refused
        // A date with dots may use one-digit parts, and eight bare digits are also read as a date.
        // Both rows give 1 June 2006.
        QTest::newRow("dots") << "2006.6.1" << QDate(2006, 6, 1);
        QTest::newRow("digits") << "20060601" << QDate(2006, 6, 1);
        QTest::newRow("no such day") << "2006.02.30" << QDate();
        QTest::newRow("letters") << "tegnap" << QDate();
    }
    // The shown date (31 May) is selected on opening, so keyClicks replace it without clearing the
    // field first.
    void dateTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, accepted);
        test::ScriptedPrompt prompt;
        Tfrm_Datumbe dialog;
        dialog.setUp(QDate(2006, 5, 31), QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *field = edit(&dialog, "eAlso");
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        if (accepted.isValid()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.date(), accepted);
            QVERIFY(prompt.asked().isEmpty());
        } else {
            QVERIFY(dialog.isVisible());
            // The message quotes the typed text in Hungarian quotation marks, for example „tegnap”
            // nem érvényes dátum.
            QCOMPARE(prompt.askedTexts(), QStringList{u"„"_s + typed + u"” nem érvényes dátum."_s});
            QCOMPARE(field->text(), typed);
            // After a refusal the text is selected again, so the next keys replace it.
            QCOMPARE(field->selectedText(), typed); // ready to be typed over
        }
    }

    // The entry operations reach the real dialogs through the program's prompt.
    void entryOperationsOpenTheDialogs()
    {
        // setPrompt returns the prompt it replaces; the last line of this test puts that prompt
        // back. Each OnModal runs its lambda when a modal dialog of its type opens, and ran()
        // confirms that the dialog really appeared.
        WidgetPrompt widgets;
        Prompt *previous = setPrompt(&widgets);

        QString tol = QStringLiteral("200601"), ig = QStringLiteral("200612");
        // Only the end of the period is retyped, so ig becomes "200603" and tol keeps its value.
        test::OnModal<Tfrm_Idoszak> period([](Tfrm_Idoszak *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frm_Idoszak"));
            typeInto(edit(modal, "eIg"), QStringLiteral("200603"));
            modal->findChild<QPushButton *>(QStringLiteral("OK"))->click();
        });
        QVERIFY(InputIdoszak(tol, ig));
        QVERIFY(period.ran());
        QCOMPARE(ig, QStringLiteral("200603"));

        // Cancelling with Megsem makes InputSzam return false and leaves the caller's 10
        // unchanged.
        double amount = 10;
        test::OnModal<Tfrm_Inp> amountDialog([](Tfrm_Inp *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frm_Inp"));
            modal->findChild<QPushButton *>(QStringLiteral("Megsem"))->click();
        });
        QVERIFY(
            !InputSzam(QStringLiteral("Összeg"), QStringLiteral("Add meg az összeget"), amount));
        QVERIFY(amountDialog.ran());
        QCOMPARE(amount, 10.0);

        QDate day(2006, 5, 31);
        test::OnModal<Tfrm_Datumbe> dateDialog([](Tfrm_Datumbe *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Dátum megadása"));
            // The keys are typed without clearing the field, which works only because the shown
            // date starts out selected.
            QTest::keyClicks(edit(modal, "eAlso"), QStringLiteral("2006.6.1"));
            modal->findChild<QPushButton *>(QStringLiteral("OK"))->click();
        });
        QVERIFY(InputDatum(day, QString()));
        QVERIFY(dateDialog.ran());
        QCOMPARE(day, QDate(2006, 6, 1));

        QString negyedev = QStringLiteral("20062");
        // Given "20062", the dialog shows "2006.2"; OK alone hands back the same code.
        test::OnModal<Tfrm_Negyedev> quarterDialog([](Tfrm_Negyedev *modal) {
            QCOMPARE(edit(modal, "eNegyedev")->displayText(), QStringLiteral("2006.2"));
            modal->findChild<QPushButton *>(QStringLiteral("OK"))->click();
        });
        QVERIFY(InputNegyedev(negyedev));
        QVERIFY(quarterDialog.ran());
        QCOMPARE(negyedev, QStringLiteral("20062"));

        setPrompt(previous);
    }

    // A file dialog starts in the proposed folder, or the nearest one that
    // exists; a proposed name stands in the name field.
    void saveDialogStartsInAFolderThatExists_data()
    {
        // The proposed path is relative to the base folder. An empty expected folder means the
        // base folder itself, and an empty name means the name field stays empty.
        QTest::addColumn<QString>("proposed"); // under the base folder
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder that exists") << u"Temp/"_s << u"Temp"_s << QString();
        QTest::newRow("a missing folder") << u"SQL/"_s << QString() << QString();
        QTest::newRow("a file in a missing folder")
            << u"Archiv/20060531.zip"_s << QString() << u"20060531.zip"_s;
        QTest::newRow("a file") << u"Temp/lekerdezes.sql"_s << u"Temp"_s << u"lekerdezes.sql"_s;
    }
    void saveDialogStartsInAFolderThatExists()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const QString base = m_env->where().AlapUtvonal;
        // Only Temp is created, so SQL and Archiv are missing and the dialog falls back to the
        // base folder.
        QDir(base).mkpath(u"Temp"_s);
        WidgetPrompt widgets;
        Prompt *previous = setPrompt(&widgets);
        test::OnModal<QFileDialog> dialog([&](QFileDialog *modal) {
            // With an empty folder the path is the base plus a slash, which absolutePath resolves
            // to the base folder itself.
            QCOMPARE(modal->directory().absolutePath(), QDir(base + u'/' + folder).absolutePath());
            QCOMPARE(modal->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), name);
            modal->reject();
        });
        // The filter is written as description|pattern. Rejecting the modal makes SaveFileName
        // return false.
        QVERIFY(!SaveFileName(u"Mentés"_s, u"SQL file-ok (*.sql)|*.sql"_s, u"sql"_s,
                              base + u'/' + proposed));
        QVERIFY(dialog.ran());
        setPrompt(previous);
    }

    // Each dialog takes the font size and its remembered place, stores the
    // place on close and paints the focused field light blue.
    void dialogConventions_data()
    {
        // The kind serves as the expected object name and as the key under which the window
        // position is stored.
        QTest::addColumn<QString>("kind");
        QTest::newRow("frm_InpStr") << "frm_InpStr";
        QTest::newRow("frm_Idoszak") << "frm_Idoszak";
        QTest::newRow("frm_Negyedev") << "frm_Negyedev";
        QTest::newRow("frm_Datumbe") << "frm_Datumbe";
        QTest::newRow("frm_Inp") << "frm_Inp";
    }

    void dialogConventions()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QDialog> dialog;
        if (kind == QLatin1String("frm_InpStr"))
            dialog = std::make_unique<Tfrm_InpStr>();
        else if (kind == QLatin1String("frm_Idoszak"))
            dialog = std::make_unique<Tfrm_Idoszak>();
        else if (kind == QLatin1String("frm_Negyedev"))
            dialog = std::make_unique<Tfrm_Negyedev>();
        else if (kind == QLatin1String("frm_Datumbe"))
            dialog = std::make_unique<Tfrm_Datumbe>();
        else
            dialog = std::make_unique<Tfrm_Inp>();
        QCOMPARE(dialog->objectName(), kind);

        // The font size and position are set before show() because the dialog applies them when it
        // is shown.
        Beall.BetuMeret = 10;
        SavePozicio(kind, 140, 90);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Every field and label takes the size, not only the window.
        QCOMPARE(dialog->font().pointSize(), 10);
        for (const QWidget *part : dialog->findChildren<QWidget *>())
            QCOMPARE(part->font().pointSize(), 10);
        QCOMPARE(dialog->geometry().topLeft(), QPoint(140, 90));

        // The focused widget must be inside this dialog. A pixel near the top middle of its grab
        // should be the light blue focus colour.
        QWidget *field = QApplication::focusWidget();
        QVERIFY(field && field->window() == dialog.get());
        const QImage look = field->grab().toImage();
        QCOMPARE(look.pixelColor(look.width() / 2, 3), QColor(166, 202, 240));

        // After moving the dialog, reject() closes it and stores the new place, which LoadPozicio
        // reads back under the same kind.
        dialog->setGeometry(QRect(QPoint(200, 120), dialog->size()));
        dialog->reject();
        int left = 0, top = 0;
        LoadPozicio(kind, left, top);
        QCOMPARE(QPoint(left, top), QPoint(200, 120));
    }

private:
    // Replaced before each test and released after it; where().AlapUtvonal supplies the base
    // folder for the file dialog test.
    std::unique_ptr<test::TestEnv> m_env;
};

// Builds main, creates the application object and runs every private slot, calling each _data
// function to feed its test row by row.
QTEST_MAIN(TestInputDialogs)
#include "test_input_dialogs.moc"
