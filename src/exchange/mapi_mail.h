#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmira {

// One person of a mail message as the mail program is handed it.
struct MailRecipient
{
    enum Class
    {
        Originator = 0,
        To = 1
    };
    Class recipientClass = To;
    QString name;
    QString address; // "SMTP:" and the address
};

// A new message for the user to complete in the mail program's own window.
// An empty text is no text at all.
struct MailMessage
{
    QString subject;
    QString noteText;
    std::optional<MailRecipient> originator;
    QList<MailRecipient> recipients;
    QStringList attachments; // paths; the mail program shows each file's own name
};

// The message MapiMailSend hands over: a sender or a recipient only when an
// address is given, named by its address when no name is given.
MailMessage buildMailMessage(const QString &subject, const QString &text, const QString &attachment,
                             const QString &senderName, const QString &senderAddress,
                             const QString &recipientName, const QString &recipientAddress);

// The arguments of the desktop's mail hand-off (xdg-email) for a message:
// the sender cannot be handed over there and is left out.
QStringList xdgEmailArguments(const MailMessage &message);

// Hands a message with an optional attachment to the user's mail program and
// returns: 0 when it was handed over, -1 when the system has no mail program,
// another value when the mail program refused it (1: the user cancelled).
// On Windows through Simple MAPI (MAPI32.DLL, loaded for the call; 1 when it
// lacks MAPISendMail); elsewhere through xdg-email. `parentWindow` is the
// native window the mail program's windows belong to, or 0.
int MapiMailSend(const QString &subject, const QString &text, const QString &attachment,
                 const QString &senderName, const QString &senderAddress,
                 const QString &recipientName, const QString &recipientAddress,
                 quintptr parentWindow = 0);

} // namespace kalmira
