/*
 * Opens the books at start, refusing books that lack parts of the schema, and decides when the
 * close should ask about an archive.
 */
#include "shell/startup.h"

#include "foundation/beall.h"
#include "foundation/config.h"
#include "foundation/database.h"
#include "foundation/server_password.h"
#include "shell/beallit_loader.h"

#include <QDir>

namespace kalmira {

QString incompleteBooksText(const QString &file, const QStringList &missing)
{
    // The message uses CRLF line breaks and holds the file, the missing names joined by commas,
    // and the maintenance advice.
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral("Az adatbázis hiányos, ezért a könyvelés nem nyitható meg:") + crLf +
           QDir::toNativeSeparators(file) + crLf + crLf + QStringLiteral("Hiányzik: ") +
           missing.join(QStringLiteral(", ")) + crLf + crLf +
           QStringLiteral("Zárja be a Kalmira programot, és futtassa a kalmira_upd programot: a "
                          "Verzióváltás pótolja a hiányzó táblákat és mezőket, a Karbantartás "
                          "az indexeket.");
}

void openBooks(Database &db)
{
    openAskingPassword(db, booksLocation(), Database::Missing::Create);
    // The schema check comes before any write, so incomplete books are never touched by the fixup
    // or the settings load.
    const QStringList missing = db.missingFromSchema();
    if (!missing.isEmpty())
        throw Error(incompleteBooksText(db.describe(), missing));
    db.exec(QString::fromLatin1(FizetveFixup));
    LoadBeallit(db);
}

bool archiveReminderDue(QDate today, QDate lastArchive)
{
    // A last archive on the 5th is due by the 10th, since 10 − 5 = 5 ≥ 5, but not on the 9th. No
    // archive date at all counts as due.
    return !lastArchive.isValid() || today.addDays(-5) >= lastArchive;
}

} // namespace kalmira
