/*
 * Opens the books through Database::open, filling in a missing server password from passwords
 * already given in this run or from the user. Those passwords live in a process-wide hash keyed by
 * host, port and user. openAskingPassword reads the hash before the first try and drops the entry
 * after each refusal. remember stores the password after a successful open, or after a failure
 * that came once the password had been accepted. askPassword asks through prompt() with a masked
 * input and reports cancelling as nullopt.
 */
#include "foundation/server_password.h"

#include "foundation/prompt.h"

#include <QHash>

namespace kalmira {
namespace {

// Newlines keep the host, port and user apart, so the same user on another port gets its own
// entry.
QString serverKey(const BooksLocation &where)
{
    return where.hostName() + QLatin1Char('\n') + QString::number(where.port) + QLatin1Char('\n') +
           where.user;
}

// The passwords the user gave in this run, by server and user: only here,
// in memory, and gone when the program ends.
QHash<QString, QString> &given()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

// An invalid answer from the prompt means the user cancelled. The refused flag only picks the
// opening sentence.
std::optional<QString> askPassword(const BooksLocation &where, bool refused)
{
    const QString crLf = QStringLiteral("\r\n");
    const QString lead =
        refused ? QStringLiteral("A(z) „%1” adatbázis-kiszolgáló nem fogadta el a jelszót.")
                : QStringLiteral("A(z) „%1” adatbázis-kiszolgáló jelszót kér.");
    const QString user = where.user.isEmpty() ? QStringLiteral("(alapértelmezett)") : where.user;
    const QVariant answer =
        prompt().ask({Ask::Maszk,
                      QStringLiteral("Jelszó az adatbázis-kiszolgálóhoz"),
                      lead.arg(where.hostName()) + crLf +
                          QStringLiteral("A(z) „%1” felhasználó jelszava:").arg(user),
                      QString(),
                      {{QStringLiteral("mask"), QString()}, {QStringLiteral("password"), true}}});
    if (!answer.isValid())
        return std::nullopt;
    return answer.toString();
}

// Nothing is stored for a file location or an empty password. The key comes from where, whose
// host, port and user the attempt copied.
void remember(const BooksLocation &where, const BooksLocation &attempt)
{
    if (attempt.isServer() && !attempt.password.isEmpty())
        given().insert(serverKey(where), attempt.password);
}

} // namespace

void openAskingPassword(Database &db, const BooksLocation &where, Database::Missing missing)
{
    BooksLocation attempt = where;
    if (attempt.isServer() && attempt.password.isEmpty())
        attempt.password = given().value(serverKey(where));
    // A password already at hand, whether given or stored, was tried without asking. If it fails,
    // the first prompt therefore says it was refused.
    bool refused = !attempt.password.isEmpty();
    // asked counts the prompts shown so far. Each pass tries to open once, so with AskedTries 3
    // there are at most four openings and three prompts.
    for (int asked = 0;; ++asked) {
        try {
            db.open(attempt, missing);
            remember(where, attempt);
            return;
        } catch (const Error &error) {
            if (error.kind() != Error::Kind::Password) {
                // The server took the password; what failed came after it
                // (books not there yet, say), and the next opening needs it.
                remember(where, attempt);
                throw;
            }
            if (asked == AskedTries)
                throw;
            // Once a password the user typed has failed, every later prompt says it was refused.
            if (asked > 0)
                refused = true;
            // Drops the stored password so that a later opening in this run asks again instead of
            // reusing it.
            given().remove(serverKey(where));
            const std::optional<QString> password = askPassword(where, refused);
            // Cancelling rethrows the server's Password error that is being handled.
            if (!password)
                throw;
            attempt.password = *password;
        }
    }
}

void forgetServerPasswords()
{
    given().clear();
}

} // namespace kalmira
