// The one amount edit, driven through its keys as a user does.
#include "foundation/ui/amount_edit.h"
#include "foundation/ui/dialog_conventions.h"
#include "support/scripted_prompt.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestAmountEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestEnv> env;
    std::unique_ptr<QDialog> dialog;
    AmountEdit *amount = nullptr;
    QLineEdit *next = nullptr;

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<test::TestEnv>();
        dialog = std::make_unique<QDialog>();
        amount = new AmountEdit(dialog.get());
        next = new QLineEdit(dialog.get());
        auto *layout = new QVBoxLayout(dialog.get());
        layout->addWidget(amount);
        layout->addWidget(next);
        DialogConventions::apply(dialog.get(), DialogConventions::EnterMovesFocus);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        next->setFocus();
    }
    void cleanup()
    {
        dialog.reset();
        env.reset();
    }

    void showsTheFormatAndKeepsEveryDigit()
    {
        amount->setValue(1234.56);
        QCOMPARE(amount->text(), u"1 235"_s);
        Osszeg value;
        QVERIFY(amount->read(value));
        QCOMPARE(value, Osszeg(1234.56)); // not the rounded text
        amount->setFocus();
        QCOMPARE(amount->text(), u"1234,56"_s);
        QTest::keyClick(amount, Qt::Key_Tab);
        QCOMPARE(amount->text(), u"1 235"_s);
        QVERIFY(amount->read(value));
        QCOMPARE(value, Osszeg(1234.56));

        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, u"12 500,5"_s);
        QTest::keyClick(amount, Qt::Key_Return); // Enter moves on
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(amount->text(), u"12 501"_s);
        QVERIFY(amount->read(value));
        QCOMPARE(value, Osszeg(12500.5));
    }

    // "12o00" is neither cut to 1200 nor read as 0: it stays in sight and
    // is refused when Tab or Enter leaves the field, and when it is read.
    void aTypoStaysAndIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aTypoStaysAndIsRefused()
    {
        QFETCH(int, key);
        test::ScriptedPrompt prompt;
        amount->setValue(5.0);
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, u"12o00"_s);
        QCOMPARE(amount->text(), u"12o00"_s);
        QTest::keyClick(amount, Qt::Key(key));
        QTRY_COMPARE(prompt.askedTexts(), QStringList{u"Nem megfelelő érték."_s});
        QCOMPARE(QApplication::focusWidget(), amount);
        QCOMPARE(amount->text(), u"12o00"_s);

        Osszeg value = 7.0;
        QVERIFY(!amount->read(value));
        QCOMPARE(value, Osszeg(7.0));
        QVERIFY(!amount->take(value));
        QCOMPARE(prompt.askedTexts().size(), 2);
    }

    // A click elsewhere (as on Mégsem) says nothing; the dialog refuses the
    // text when it reads it.
    void aClickAwaySaysNothing()
    {
        test::ScriptedPrompt prompt;
        amount->setFocus();
        QTest::keyClicks(amount, u"1.5"_s);
        next->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents(); // where a refusal would show
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(amount->text(), u"1.5"_s);
    }
};

QTEST_MAIN(TestAmountEdit)
#include "test_amount_edit.moc"
