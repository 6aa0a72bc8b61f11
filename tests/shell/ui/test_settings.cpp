// The settings dialog over a real database: what OK writes and Mégsem keeps.
#include "foundation/beall.h"
#include "foundation/config.h"
#include "foundation/database.h"
#include "shell/settings_store.h"
#include "shell/ui/beallit_dialog.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace kalmira;

namespace {

// Reads the seven settings columns of every beallit row, in column order, into one flat list.
// Comparing two results therefore also catches a row being added or removed, and an empty table
// gives an empty list.
QVariantList storedRow(Database &db)
{
    QSqlQuery query = db.exec(QStringLiteral(
        "SELECT vanbelep, evaszorzo, eva, tarsasagi, cegnev, adoszam, dat_tevkezd FROM beallit"));
    QVariantList values;
    while (query.next())
        for (int i = 0; i < 7; ++i)
            values << query.value(i);
    return values;
}

// Looks up the adotip key for a tax type's display name, so the expected foreign keys in the
// stored row need no hard-coded key numbers.
int typeKey(Database &db, const QString &name)
{
    return db
        .scalar(QStringLiteral("SELECT adotip FROM adotip WHERE adotip_nev=:n"),
                {{QStringLiteral("n"), name}})
        .toInt();
}

// Finds a child widget by object name and type, and stops the whole run with qFatal when it is
// missing. A renamed widget then fails loudly instead of as a null dereference.
template <class W> W *field(QWidget *dialog, const char *name)
{
    auto *found = dialog->findChild<W *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no field %s", name);
    return found;
}

// Selects a combo entry by its visible text. An unknown name makes findText return -1, which
// leaves the combo with no current item rather than failing.
void chooseType(QWidget *dialog, const char *list, const QString &name)
{
    auto *combo = field<QComboBox>(dialog, list);
    combo->setCurrentIndex(combo->findText(name));
}

// Clears the edit first, so the typed text replaces what the dialog loaded; an empty text just
// leaves the field empty.
void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = field<QLineEdit>(dialog, name);
    edit->clear();
    // Key clicks carry Latin-1 only; accented text goes in as typed in one piece.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    // Example: "37,5" goes in as single key clicks, so masks and validators see real keystrokes,
    // while "Kovács és Társa Bt." holds 'á' and is inserted whole.
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

} // namespace

// Each test gets a fresh environment and database from init, but the global Beall persists between
// tests, so any test that changes a field init does not reset must put it back itself.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test: a new temporary environment, a database created in its data folder,
    // and Beall set to full screen with its three folders pointing into that environment, so every
    // test starts from the same paths.
    void init()
    {
        m_env = std::make_unique<test::TestEnv>();
        m_db = std::make_unique<Database>(QStringLiteral("settings"));
        m_db->open(m_env->dataFolder(), Database::Missing::Create);
        Beall.TeljesKep = true;
        Beall.Utvonal = m_env->dataFolder();
        Beall.MentesUtvonal = m_env->path(QStringLiteral("base/Archiv"));
        Beall.HtmlUt = m_env->path(QStringLiteral("base/Html"));
    }

    // Released in reverse order of creation, so the database is closed before the environment that
    // holds its folder.
    void cleanup()
    {
        m_db.reset();
        m_env.reset();
    }

    // Edits fields on several pages and then rejects, which is what Mégsem does. Neither the
    // stored row nor the four Beall fields may change, and no prompt may appear.
    void cancelKeepsRowAndSettings()
    {
        test::ScriptedPrompt prompt;
        const QVariantList before = storedRow(*m_db);
        // A copy of the global taken before the dialog exists, to compare against afterwards.
        const TBeall settings = Beall;
        Tfrm_Beallit dialog(*m_db);
        QCOMPARE(field<QTabWidget>(&dialog, "PageControl1")->currentIndex(), 0);
        field<QCheckBox>(&dialog, "cbTeljesKep")->setChecked(false);
        field<QCheckBox>(&dialog, "cbVanbelep")->setChecked(true);
        typeInto(&dialog, "eUtvonal", QStringLiteral("/mashol"));
        typeInto(&dialog, "eEvaszorzo", QStringLiteral("20"));
        chooseType(&dialog, "cbEva", QStringLiteral("Iparűzési adó"));
        typeInto(&dialog, "eCegnev", QStringLiteral("Valami Kft."));
        dialog.reject();

        QCOMPARE(storedRow(*m_db), before);
        QCOMPARE(Beall.TeljesKep, settings.TeljesKep);
        QCOMPARE(Beall.Utvonal, settings.Utvonal);
        QCOMPARE(Beall.MentesUtvonal, settings.MentesUtvonal);
        QCOMPARE(Beall.HtmlUt, settings.HtmlUt);
        QVERIFY(prompt.asked().isEmpty());
    }

    void okStoresRowAndFolders()
    {
        test::ScriptedPrompt prompt;
        // Answers are consumed in order: the first folder chooser gets "/mentes/ide" and the
        // second is cancelled, matching the two button clicks below.
        prompt.answer(QStringLiteral("/mentes/ide")).cancel();
        Tfrm_Beallit dialog(*m_db);
        // A freshly created database starts with multiplier 15 and the tax type EVA.
        QCOMPARE(field<QLineEdit>(&dialog, "eEvaszorzo")->text(), QStringLiteral("15"));
        QCOMPARE(field<QComboBox>(&dialog, "cbEva")->currentText(), QStringLiteral("EVA"));

        field<QCheckBox>(&dialog, "cbTeljesKep")->setChecked(false);
        field<QCheckBox>(&dialog, "cbVanbelep")->setChecked(true);
        field<QPushButton>(&dialog, "btnMentesUtvonal")->click(); // chosen
        field<QPushButton>(&dialog, "btnHtmlUt")->click();        // chooser cancelled
        QCOMPARE(prompt.asked()[0].kind, Ask::Folder);
        // The chooser was offered the current backup folder. Beall still holds the old value here,
        // so the choice reaches the global only on OK.
        QCOMPARE(prompt.asked()[0].value.toString(), Beall.MentesUtvonal);
        typeInto(&dialog, "eUtvonal", QString()); // the next start takes the default folder
        typeInto(&dialog, "eEvaszorzo", QStringLiteral("37,5"));
        chooseType(&dialog, "cbEva", QStringLiteral("Iparűzési adó"));
        chooseType(&dialog, "cbTarsasagi", QStringLiteral("EVA"));
        typeInto(&dialog, "eCegnev", QStringLiteral("Kovács és Társa Bt."));
        // Eleven digits are typed; the mask shows them as 8-1-2 groups, while the stored row keeps
        // the digits alone.
        typeInto(&dialog, "eAdoszam", QStringLiteral("12345678142"));
        QCOMPARE(field<QLineEdit>(&dialog, "eAdoszam")->displayText(),
                 QStringLiteral("12345678-1-42"));
        // Typed with spaces, stored as "2005-03-01" and shown again as "2005.03.01.".
        typeInto(&dialog, "eTevkezd", QStringLiteral("2005. 03. 01."));
        // Kept because the HTML folder chooser was cancelled, so OK must leave this folder as it
        // was.
        const QString html = Beall.HtmlUt;
        dialog.accept();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The expected row: "I" from the ticked login box, the decimal comma turned into 37.5, the
        // chosen tax types as their keys, then company name, bare tax digits and an ISO date.
        QCOMPARE(storedRow(*m_db),
                 QVariantList(
                     {QStringLiteral("I"), 37.5, typeKey(*m_db, QStringLiteral("Iparűzési adó")),
                      typeKey(*m_db, QStringLiteral("EVA")), QStringLiteral("Kovács és Társa Bt."),
                      QStringLiteral("12345678142"), QStringLiteral("2005-03-01")}));
        QCOMPARE(Beall.TeljesKep, false);
        QCOMPARE(Beall.MentesUtvonal, QStringLiteral("/mentes/ide"));
        QCOMPARE(Beall.Utvonal, QString());
        QCOMPARE(Beall.HtmlUt, html);
        // Only the two folder choosers were asked; OK itself raised nothing.
        QCOMPARE(prompt.asked().size(), 2);

        // Opened again, the dialog shows what was stored.
        Tfrm_Beallit again(*m_db);
        QCOMPARE(field<QLineEdit>(&again, "eEvaszorzo")->text(), QStringLiteral("37,5"));
        QCOMPARE(field<QLineEdit>(&again, "eTevkezd")->text(), QStringLiteral("2005.03.01."));
        QCOMPARE(field<QComboBox>(&again, "cbEva")->currentText(), QStringLiteral("Iparűzési adó"));
        QVERIFY(field<QCheckBox>(&again, "cbVanbelep")->isChecked());
    }

    // Each row names a field, a text that field cannot convert, and the one message OK must show
    // for it.
    void fieldThatDoesNotConvertIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << "eEvaszorzo"
                                << "tizenöt"
                                << "Nem megfelelő érték.";
        QTest::newRow("date") << "eTevkezd"
                              << "2005.13.45"
                              << "„2005.13.45” nem érvényes dátum.";
        QTest::newRow("tax number") << "eAdoszam"
                                    << "1234"
                                    << "Az adószám nincs teljesen kitöltve.";
    }

    // A new backup folder is typed as well, so the test shows that a refused OK writes nothing at
    // all, not even the folders.
    void fieldThatDoesNotConvertIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        test::ScriptedPrompt prompt;
        const QVariantList before = storedRow(*m_db);
        const QString folder = Beall.MentesUtvonal;
        Tfrm_Beallit dialog(*m_db);
        typeInto(&dialog, "eMentesUtvonal", QStringLiteral("/mashova"));
        typeInto(&dialog, name.toLatin1().constData(), typed);
        dialog.accept();

        // The refused accept does not close the dialog, so its result is still Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompt.askedTexts(), QStringList{message});
        QCOMPARE(storedRow(*m_db), before);
        QCOMPARE(Beall.MentesUtvonal, folder);
        // The page of the refused field is brought up.
        auto *pages = field<QTabWidget>(&dialog, "PageControl1");
        QVERIFY(pages->currentWidget()->isAncestorOf(
            field<QLineEdit>(&dialog, name.toLatin1().constData())));
    }

    // The font size reaches every field, those on the pages too, and a data
    // folder under a long user name shows whole in its field.
    void fontSizeAndPathFields_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("8") << 8;
        QTest::newRow("10") << 10;
    }
    // The font size is set before the dialog is built. The long path tests that the field is wide
    // enough for a typical home folder.
    void fontSizeAndPathFields()
    {
        QFETCH(int, size);
        Beall.BetuMeret = size;
        Beall.Utvonal =
            QStringLiteral("/home/kovacs.janosne/.local/share/Kalmira/Konyveles/Adatok");
        Tfrm_Beallit dialog(*m_db);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Every descendant is checked, including widgets on pages that are not shown.
        for (const QWidget *part : dialog.findChildren<QWidget *>())
            QCOMPARE(part->font().pointSize(), size);
        auto *path = field<QLineEdit>(&dialog, "eUtvonal");
        // The field must be wider than the text's advance with 8 pixels to spare, so the whole
        // path is visible.
        QVERIFY(path->width() > path->fontMetrics().horizontalAdvance(Beall.Utvonal) + 8);
        dialog.reject();
        // Put back to 9 because init does not reset the font size, and later tests expect the
        // usual one.
        Beall.BetuMeret = 9;
    }

    // Where the books are is chosen with the keyboard alone: the list, then
    // the server's fields in their order; the next start reads them from
    // Kalmira.ini, which holds no password. Back to the folder, the folder
    // is the one before.
    void serverChosenByKeyboard()
    {
        test::ScriptedPrompt prompt;
        // Kept so that switching back to the folder option can be checked to restore it.
        const QString folder = Beall.Utvonal;
        {
            // Scoped so the dialog is destroyed before booksLocation is read.
            Tfrm_Beallit dialog(*m_db);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto *server = field<QWidget>(&dialog, "pnlKiszolgalo");
            QVERIFY(!server->isVisible());
            QVERIFY(field<QWidget>(&dialog, "eUtvonal")->isVisible());
            auto *motor = field<QComboBox>(&dialog, "cbMotor");
            QCOMPARE(motor->currentText(), QStringLiteral("Adatmappa ezen a gépen"));
            motor->setFocus();
            // One step down moves from the local folder entry to the server entry, which swaps the
            // path field for the server panel.
            QTest::keyClick(motor, Qt::Key_Down);
            QCOMPARE(motor->currentText(), QStringLiteral("PostgreSQL-kiszolgáló"));
            QVERIFY(server->isVisible());
            QVERIFY(!field<QWidget>(&dialog, "eUtvonal")->isVisible());
            QVERIFY(field<QLabel>(&dialog, "lblKiszolgaloTipp")
                        ->text()
                        .startsWith(QStringLiteral("A jelszót a program induláskor kéri")));
            // Host, port, an empty database name and the user name, in tab order; the empty entry
            // provokes the refusal below.
            const QStringList typed{QStringLiteral("konyveles.iroda"), QStringLiteral("5433"),
                                    QString(), QStringLiteral("anna")};
            QStringList walked;
            for (const QString &text : typed) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                QVERIFY(edit);
                walked << edit->objectName();
                // Select-all then typing replaces the field. An empty text types nothing, so the
                // extra Delete removes the selection.
                edit->selectAll();
                QTest::keyClicks(edit, text);
                if (text.isEmpty())
                    QTest::keyClick(edit, Qt::Key_Delete);
            }
            QCOMPARE(walked, (QStringList{QStringLiteral("eKiszolgalo"), QStringLiteral("ePort"),
                                          QStringLiteral("eAdatbazisNev"),
                                          QStringLiteral("eFelhasznalo")}));
            // No database named: refused, and the field takes the focus.
            dialog.accept();
            QVERIFY(dialog.isVisible());
            QCOMPARE(prompt.askedTexts(),
                     QStringList{QStringLiteral("Adja meg az adatbázis nevét.")});
            // QTRY because the focus may move only after the message box returns.
            QTRY_COMPARE(QApplication::focusWidget()->objectName(),
                         QStringLiteral("eAdatbazisNev"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kalmira_ceg"));
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        BooksLocation books = booksLocation();
        QVERIFY(books.isServer());
        QCOMPARE(books.toText(),
                 QStringLiteral("postgresql://anna@konyveles.iroda:5433/kalmira_ceg"));
        // The ini must then name the engine and host and hold no password key in any letter case.
        QVERIFY(SaveIni(1, 2, 300, 400));
        const QByteArray ini = test::readFile(m_env->where().IniUtvonal);
        QVERIFY(ini.contains("Motor=PostgreSQL"));
        QVERIFY(ini.contains("Kiszolgalo=konyveles.iroda"));
        QVERIFY(!ini.toLower().contains("jelszo"));

        {
            Tfrm_Beallit again(*m_db);
            QCOMPARE(field<QComboBox>(&again, "cbMotor")->currentIndex(), 1);
            QCOMPARE(field<QLineEdit>(&again, "ePort")->text(), QStringLiteral("5433"));
            QCOMPARE(field<QLineEdit>(&again, "eFelhasznalo")->text(), QStringLiteral("anna"));
            // Back up to the folder entry; OK must then restore the folder that was set before the
            // server was chosen.
            QTest::keyClick(field<QComboBox>(&again, "cbMotor"), Qt::Key_Up);
            again.accept();
        }
        books = booksLocation();
        QVERIFY(!books.isServer());
        QCOMPARE(books.folder, folder);
    }

    // With no beallit row the dialog shows no tax type (index -1). OK inserts exactly one row, and
    // the fields left untouched are stored as nulls, which read back as invalid variants.
    void emptyTableGetsARow()
    {
        m_db->exec(QStringLiteral("DELETE FROM beallit"));
        Tfrm_Beallit dialog(*m_db);
        QCOMPARE(field<QComboBox>(&dialog, "cbEva")->currentIndex(), -1);
        typeInto(&dialog, "eCegnev", QStringLiteral("Új cég"));
        dialog.accept();
        const BeallitRow row = loadBeallitRow(*m_db);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM beallit")).toInt(), 1);
        QCOMPARE(row.cegnev, QStringLiteral("Új cég"));
        QVERIFY(!row.evaszorzo.isValid());
        QVERIFY(!row.eva.isValid());
        QVERIFY(!row.dat_tevkezd.isValid());
    }

private:
    std::unique_ptr<test::TestEnv> m_env;
    std::unique_ptr<Database> m_db;
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
