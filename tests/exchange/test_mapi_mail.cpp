// The message handed to the mail program, and the outcome of the hand-off.
#include "exchange/mapi_mail.h"
#include "support/fake_mail_program.h"

#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<int>)

class TestMapiMail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBuilt_data()
    {
        // The seven arguments go to buildMailMessage by position: the rows show index 0 as
        // subject, 1 as note text, 2 as an attachment path, 3 and 4 as sender name and address, 5
        // and 6 as recipient name and address.
        QTest::addColumn<QStringList>("arguments"); // the seven arguments in order
        QTest::addColumn<QString>("originator");    // "class|name|address", empty for none
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QStringList>("attachments");
        // The expected xdg-email command line: "--utf8" always comes first, then --subject, --body
        // and --attach only for parts that are not empty, and the recipient's address last.
        QTest::addColumn<QStringList>("xdgArguments");

        // QStringList(7) holds seven empty strings, so every index read below exists; such a
        // message has no sender, no recipient and only "--utf8".
        QTest::newRow("all empty: an empty new message")
            << QStringList(7) << QString() << QString() << QStringList()
            << QStringList{u"--utf8"_s};
        // Recipient class 1 with no name: the address stands in as the name, as it does for the
        // sender.
        QTest::newRow("recipient address without a name")
            << QStringList{u"Tárgy"_s, u"Szöveg"_s, {}, {}, {}, {}, u"konyv@example.hu"_s}
            << QString() << u"1|konyv@example.hu|SMTP:konyv@example.hu"_s << QStringList()
            << QStringList{u"--utf8"_s, u"--subject"_s, u"Tárgy"_s,
                           u"--body"_s, u"Szöveg"_s,    u"konyv@example.hu"_s};
        QTest::newRow("named recipient, sender without a name, attachment")
            << QStringList{u"Html küldés"_s,   u"Html küldés"_s,   u"/tmp/bev_telek.htm"_s, {},
                           u"en@example.hu"_s, u"Könyvelő Kft."_s, u"konyv@example.hu"_s}
            << u"0|en@example.hu|SMTP:en@example.hu"_s << u"1|Könyvelő Kft.|SMTP:konyv@example.hu"_s
            << QStringList{u"/tmp/bev_telek.htm"_s} << QStringList{u"--utf8"_s,
                                                                   u"--subject"_s,
                                                                   u"Html küldés"_s,
                                                                   u"--body"_s,
                                                                   u"Html küldés"_s,
                                                                   u"--attach"_s,
                                                                   u"/tmp/bev_telek.htm"_s,
                                                                   u"konyv@example.hu"_s};
        // Index 3 and 5 carry names with empty addresses; neither becomes sender nor recipient, so
        // a name alone is dropped.
        QTest::newRow("a name without an address is no recipient")
            << QStringList{{}, {}, {}, u"Én"_s, {}, u"Valaki"_s, {}} << QString() << QString()
            << QStringList() << QStringList{u"--utf8"_s};
    }
    void messageBuilt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, originator);
        QFETCH(QString, recipient);
        QFETCH(QStringList, attachments);
        QFETCH(QStringList, xdgArguments);
        // Renders a MailRecipient into the same "class|name|address" text as the data columns; the
        // second arg call fills %2 and %3 at once.
        const auto described = [](const MailRecipient &who) {
            return u"%1|%2|%3"_s.arg(int(who.recipientClass)).arg(who.name, who.address);
        };

        const MailMessage message =
            buildMailMessage(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                             arguments[5], arguments[6]);
        QCOMPARE(message.subject, arguments[0]);
        QCOMPARE(message.noteText, arguments[1]);
        // A message without an originator compares as an empty string, which is what rows without
        // a sender give.
        QCOMPARE(message.originator ? described(*message.originator) : QString(), originator);
        // These arguments yield at most one recipient; the count is checked before first() so an
        // empty list is never read.
        QCOMPARE(message.recipients.size(), recipient.isEmpty() ? 0 : 1);
        if (!recipient.isEmpty())
            QCOMPARE(described(message.recipients.first()), recipient);
        QCOMPARE(message.attachments, attachments);
        // The same message turned into the xdg-email argument list, the form the hand-off below
        // passes on.
        QCOMPARE(xdgEmailArguments(message), xdgArguments);
    }

    // -1 only when there is no mail program to hand to.
    void outcomeOfTheHandOff_data()
    {
        // The fake's exit code and the value MapiMailSend must return for it.
        QTest::addColumn<std::optional<int>>("exitCode"); // none: no xdg-email at all
        QTest::addColumn<int>("result");
        QTest::newRow("no mail hand-off installed") << std::optional<int>() << -1;
        QTest::newRow("handed over") << std::optional<int>(0) << 0;
        // Exit code 3 is treated like no program at all and gives -1, while another failing code
        // such as 4 is returned unchanged.
        QTest::newRow("no mail program behind it") << std::optional<int>(3) << -1;
        QTest::newRow("the mail program failed") << std::optional<int>(4) << 4;
    }
    void outcomeOfTheHandOff()
    {
        QFETCH(std::optional<int>, exitCode);
        QFETCH(int, result);
        // The fake stays in place for the whole test so the call below reaches it, and records
        // whether it ran and with what.
        const test::FakeMailProgram mail(exitCode);
        QCOMPARE(MapiMailSend(u"Html küldés"_s, u"Html küldés"_s, u"/tmp/a.htm"_s, {}, {}, {}, {}),
                 result);
        // With nothing installed the fake never runs; with any exit code it runs, whether the
        // hand-off succeeds or not.
        QCOMPARE(mail.called(), exitCode.has_value());
        // The arguments are the same whatever the exit code: subject, body and the one attachment.
        if (exitCode)
            QCOMPARE(mail.arguments(),
                     (QStringList{u"--utf8"_s, u"--subject"_s, u"Html küldés"_s, u"--body"_s,
                                  u"Html küldés"_s, u"--attach"_s, u"/tmp/a.htm"_s}));
    }
};

QTEST_GUILESS_MAIN(TestMapiMail)
#include "test_mapi_mail.moc"
