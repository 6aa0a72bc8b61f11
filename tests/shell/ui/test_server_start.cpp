// The start on a server that asks for a password: Kalmira and the
// maintenance tool ask the user for it, keep it only in memory, and start
// without rights when it is not given.

#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/server_password.h"
#include "foundation/ui/input_maszk_dialog.h"
#include "maintenance/maintenance_commands.h"
#include "shell/ui/main_window.h"
#include "support/maintenance_helpers.h"
#include "support/on_modal.h"
#include "support/password_role.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QAction>
#include <QDirIterator>
#include <QLineEdit>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

void writeIni(const test::TestEnv &env, const BooksLocation &books)
{
    test::writeFile(env.where().IniUtvonal,
                    u"[Adatbazis]\nMotor=PostgreSQL\nKiszolgalo=%1\nPort=%2\nAdatbazisNev=%3\n"
                    "Felhasznalo=%4\n[Archiv]\nMentesDatum=2006-05-30\n"_s.arg(books.host)
                        .arg(books.port)
                        .arg(books.database, books.user)
                        .toUtf8());
}

// Whether any file under the folder holds the text (in UTF-8).
QStringList filesHolding(const QString &folder, const QString &text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (test::readFile(path).contains(text.toUtf8()))
            found << path;
    }
    return found;
}

} // namespace

class TestServerStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!test::onServer())
            QSKIP("These cases start on a PostgreSQL server that asks for a password; the run "
                  "test_server_start_pg has them.");
    }

    void init() { forgetServerPasswords(); }

    // What the user answers to the password questions, in order (an invalid
    // QVariant cancels), and whether the books open.
    void askedPasswordAtStart_data()
    {
        QTest::addColumn<QVariantList>("answers");
        QTest::addColumn<bool>("opened");
        QTest::newRow("wrong, then right")
            << QVariantList{u"Rossz-jelszo-1"_s, test::kRolePassword} << true;
        QTest::newRow("cancelled") << QVariantList{QVariant()} << false;
        QTest::newRow("wrong, then cancelled")
            << QVariantList{u"Rossz-jelszo-1"_s, QVariant()} << false;
        QTest::newRow("wrong every time")
            << QVariantList{u"Rossz-jelszo-1"_s, u"Rossz-jelszo-2"_s, u"Rossz-jelszo-3"_s}
            << false; // no fourth question
    }

    void askedPasswordAtStart()
    {
        QFETCH(QVariantList, answers);
        QFETCH(bool, opened);
        test::TestEnv env;
        const BooksLocation books = test::booksOfPasswordRole(env);
        writeIni(env, books);
        test::ScriptedPrompt prompt;
        for (const QVariant &answer : answers)
            prompt.answer(answer);
        {
            Tfrm_Main window;
            QCOMPARE(window.booksLoaded(), opened);
            QCOMPARE(prompt.pendingAnswers(), 0);
            const QList<Question> asked = prompt.asked();
            QCOMPARE(asked.size(), answers.size() + (opened ? 0 : 1));
            for (qsizetype i = 0; i < answers.size(); ++i) {
                QCOMPARE(asked[i].kind, Ask::Maszk);
                QVERIFY(asked[i].extra.value(u"password"_s).toBool());
                QVERIFY2(asked[i].text.contains(u"„%1”"_s.arg(books.hostName())),
                         qPrintable(asked[i].text));
                QVERIFY(asked[i].text.contains(
                    u"„%1” felhasználó jelszava:"_s.arg(test::kPasswordRole)));
                QCOMPARE(asked[i].text.contains(u"nem fogadta el a jelszót"_s), i > 0);
            }
            if (opened) {
                QCOMPARE(window.database().where().user, test::kPasswordRole);
                QVERIFY(Beall.rendszergazda);
                QVERIFY(window.command(u"aBevetel"_s)->isEnabled());
            } else {
                // As with a server that cannot be reached: the reason, then
                // a window without rights.
                QCOMPARE(asked.last().kind, Ask::AppError);
                QVERIFY2(asked.last().text.startsWith(
                             u"A(z) „%1” adatbázis-kiszolgáló jelszót kér"_s.arg(books.hostName())),
                         qPrintable(asked.last().text));
                QVERIFY(!window.database().isOpen());
                QVERIFY(!window.command(u"aBevetel"_s)->isEnabled());
                QVERIFY(!Beall.rendszergazda);
            }
            QVERIFY(window.close());
        }
        // Neither the password nor a wrong one is written anywhere: not in
        // Kalmira.ini, not in a password file of the user's.
        QVERIFY(test::readFile(env.where().IniUtvonal).contains("Felhasznalo=kalmira_jelszo"));
        for (const QVariant &answer : answers) {
            if (answer.isValid()) {
                QCOMPARE(filesHolding(env.path(), answer.toString()), QStringList());
                QCOMPARE(filesHolding(QDir::homePath(), answer.toString()), QStringList());
            }
        }
    }

    // The real input shows stars and hands over what was typed.
    void passwordInputShowsStars()
    {
        test::TestEnv env;
        const BooksLocation books = test::booksOfPasswordRole(env);
        test::ScriptedPrompt prompt;
        int asked = 0; // a second question would be a refusal: cancelled
        prompt.passOn(Ask::Maszk, [&asked](const Question &question) {
            return ++asked == 1 ? InputMaszkDialog::ask(question, {}) : QVariant();
        });
        QLineEdit::EchoMode shown = QLineEdit::Normal;
        test::OnModal<InputMaszkDialog> typing([&](InputMaszkDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(u"Edit"_s);
            shown = edit->echoMode();
            edit->insert(test::kRolePassword); // key clicks carry no accented letters
            QTest::keyClick(edit, Qt::Key_Return);
        });
        Database db(u"jelszo"_s);
        openAskingPassword(db, books, Database::Missing::Create);
        QVERIFY(typing.ran());
        QCOMPARE(asked, 1);
        QCOMPARE(shown, QLineEdit::Password);
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalar(u"SELECT current_user"_s).toString(), test::kPasswordRole);
    }

    // The maintenance tool asks once in a run, for each server and user; a
    // password given there is not asked again by the next command.
    void maintenanceToolAsksOnce()
    {
        test::TestEnv env;
        const BooksLocation books = test::booksOfPasswordRole(env);
        {
            // The books laid down, so that the tool finds them.
            test::ScriptedPrompt setup;
            setup.answer(test::kRolePassword);
            Database db(u"setup"_s);
            openAskingPassword(db, books, Database::Missing::Create);
        }
        forgetServerPasswords();
        test::ScriptedPrompt prompt;
        prompt.answer(test::kRolePassword);
        test::RecordingProgress progress;
        Database db(u"upd"_s);
        Karbantartas(db, books.toText(), progress);
        Karbantartas(db, books.toText(), progress);
        QStringList kinds;
        for (const Question &question : prompt.asked())
            kinds << (question.kind == Ask::Maszk ? u"jelszó"_s : question.text.left(24));
        QCOMPARE(kinds, (QStringList{u"jelszó"_s, u"Indexek újraépítése kész"_s,
                                     u"Indexek újraépítése kész"_s}));
    }
};

QTEST_MAIN(TestServerStart)
#include "test_server_start.moc"
