/*
 * Hands a new mail message to the user's mail program. MapiMailSend first turns its loose texts
 * into a MailMessage through buildMailMessage. On Windows it then fills Simple MAPI structures and
 * calls MAPISendMail from a library loaded for that one call. Elsewhere it starts xdg-email with
 * the arguments from xdgEmailArguments and waits a bounded time for it. Both paths return 0 when
 * the message was handed over and -1 when there is no mail program; any other value comes from the
 * mail program or the tool.
 */
#include "exchange/mapi_mail.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QLibrary>
#include <qt_windows.h>

#include <mapi.h>

#include <list>
#include <vector>
#endif

namespace kalmira {
namespace {

// person() puts this prefix on every address, and xdgEmailArguments cuts exactly kSmtp.size()
// characters off again, so the two must stay in step.
const QString kSmtp = QStringLiteral("SMTP:");

MailRecipient person(MailRecipient::Class recipientClass, const QString &name,
                     const QString &address)
{
    return {recipientClass, name.isEmpty() ? address : name, kSmtp + address};
}

#ifdef Q_OS_WIN

// Simple MAPI takes 8-bit texts in the system's code page; an empty text is
// passed as none.
class AnsiTexts
{
public:
    char *text(const QString &value)
    {
        if (value.isEmpty())
            return nullptr;
        // Each converted text stays in m_held until the AnsiTexts object dies, so the returned
        // pointer is usable for the whole send call that follows.
        m_held.push_back(value.toLocal8Bit());
        return m_held.back().data();
    }

private:
    std::list<QByteArray> m_held; // a list never moves what it holds
};

int sendThroughMapi(const MailMessage &message, quintptr parentWindow)
{
    // The library is loaded only for this call; if it cannot be loaded, the system counts as
    // having no mail program.
    QLibrary library(QStringLiteral("MAPI32.DLL"));
    if (!library.load())
        return -1;
    const auto send = reinterpret_cast<LPMAPISENDMAIL>(library.resolve("MAPISendMail"));
    if (!send) {
        library.unload();
        return 1;
    }
    AnsiTexts texts;
    // A descriptor holds pointers into texts, so it is only valid while texts lives, which covers
    // the send call below.
    const auto describe = [&texts](const MailRecipient &who) {
        MapiRecipDesc desc{};
        desc.ulRecipClass = ULONG(who.recipientClass);
        desc.lpszName = texts.text(who.name);
        desc.lpszAddress = texts.text(who.address);
        return desc;
    };
    // Declared outside the if so that the address stored in lpOriginator is still valid when send
    // runs.
    MapiRecipDesc originator{};
    std::vector<MapiRecipDesc> recipients;
    for (const MailRecipient &who : message.recipients)
        recipients.push_back(describe(who));
    std::vector<MapiFileDesc> files;
    for (const QString &path : message.attachments) {
        MapiFileDesc file{};
        file.nPosition = ULONG(-1); // not placed in the text
        file.lpszPathName = texts.text(path);
        files.push_back(file);
    }
    MapiMessage mapi{};
    mapi.lpszSubject = texts.text(message.subject);
    mapi.lpszNoteText = texts.text(message.noteText);
    if (message.originator) {
        originator = describe(*message.originator);
        mapi.lpOriginator = &originator;
    }
    mapi.nRecipCount = ULONG(recipients.size());
    // Empty lists are passed as null pointers with a count of zero.
    mapi.lpRecips = recipients.empty() ? nullptr : recipients.data();
    mapi.nFileCount = ULONG(files.size());
    mapi.lpFiles = files.empty() ? nullptr : files.data();
    // Session 0 with MAPI_LOGON_UI lets MAPI log on by itself, and MAPI_DIALOG opens the message
    // window for the user to complete. The MAPI result is returned unchanged: 0 for success, 1
    // when the user aborted.
    const ULONG result = send(0, ULONG_PTR(parentWindow), &mapi, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    library.unload();
    return int(result);
}

#else

// xdg-email's exit code when the desktop has no mail program to hand to.
constexpr int kXdgToolMissing = 3;
// A mail program that stays in the foreground keeps xdg-email running; after
// this long the message counts as handed over.
constexpr int kHandOverMillis = 5000;

int sendThroughDesktop(const MailMessage &message)
{
    // No xdg-email on the PATH counts as no mail program.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return -1;
    // Kept on the heap because it may outlive this function while the mail program keeps xdg-email
    // running.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(xdgEmailArguments(message));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kHandOverMillis, &loop, &QEventLoop::quit);
    // The loop quits at the first of three events: finished, errorOccurred, or kHandOverMillis
    // running out.
    process->start();
    // A start that fails at once can leave the process NotRunning before the loop runs, and
    // waiting then would only run out the timer.
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        // Still in the mail program's hands: it goes on by itself.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return 0;
    }
    // FailedToStart means the tool could not be run at all, which is treated like a missing tool.
    const bool started = process->error() != QProcess::FailedToStart;
    // A crash has no meaningful exit code, so it reports 2.
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : 2;
    delete process;
    if (!started || code == kXdgToolMissing)
        return -1;
    return code;
}

#endif

} // namespace

MailMessage buildMailMessage(const QString &subject, const QString &text, const QString &attachment,
                             const QString &senderName, const QString &senderAddress,
                             const QString &recipientName, const QString &recipientAddress)
{
    MailMessage message;
    message.subject = subject;
    message.noteText = text;
    if (!senderAddress.isEmpty())
        message.originator = person(MailRecipient::Originator, senderName, senderAddress);
    if (!recipientAddress.isEmpty())
        message.recipients << person(MailRecipient::To, recipientName, recipientAddress);
    if (!attachment.isEmpty())
        message.attachments << attachment;
    return message;
}

QStringList xdgEmailArguments(const MailMessage &message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.noteText.isEmpty())
        arguments << QStringLiteral("--body") << message.noteText;
    for (const QString &path : message.attachments)
        arguments << QStringLiteral("--attach") << path;
    for (const MailRecipient &recipient : message.recipients)
        arguments << recipient.address.mid(kSmtp.size());
    return arguments;
}

int MapiMailSend(const QString &subject, const QString &text, const QString &attachment,
                 const QString &senderName, const QString &senderAddress,
                 const QString &recipientName, const QString &recipientAddress,
                 quintptr parentWindow)
{
    const MailMessage message = buildMailMessage(subject, text, attachment, senderName,
                                                 senderAddress, recipientName, recipientAddress);
#ifdef Q_OS_WIN
    return sendThroughMapi(message, parentWindow);
#else
    // The native window is only used by Simple MAPI.
    Q_UNUSED(parentWindow)
    return sendThroughDesktop(message);
#endif
}

} // namespace kalmira
