/*
 * Reads and writes rows of felhasznalo as Felhasznalo values through the foundation's loadRecord,
 * insertRecord, updateRow and deleteRow. fromRecord keeps the RowRef that a row was read as, and
 * every write goes through that RowRef; outcome turns a false from updateRow or deleteRow into
 * ChangedMeanwhile. Passwords reach the table only through hashPassword and are checked only with
 * verifyPassword.
 */
#include "shell/users.h"

#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/password_hash.h"
#include "foundation/schema.h"

namespace kalmira {
namespace {

const schema::Table &userTable()
{
    return schema::table(QStringLiteral("felhasznalo"));
}

Felhasznalo fromRecord(const Record &record)
{
    Felhasznalo user;
    user.ref = record.ref();
    user.felhasznalo = record.text(QStringLiteral("felhasznalo"));
    user.felhasznalo_nev = record.text(QStringLiteral("felhasznalo_nev"));
    user.jelszo = record.text(QStringLiteral("jelszo"));
    user.rendszergazda = record.text(QStringLiteral("rendszergazda"));
    user.torzsszerkeszt = record.text(QStringLiteral("torzsszerkeszt"));
    return user;
}

UserWrite outcome(bool written)
{
    return written ? UserWrite::Done : UserWrite::ChangedMeanwhile;
}

} // namespace

QString changedMeanwhileText()
{
    return QStringLiteral(
        "A felhasználó adatait időközben egy másik felhasználó módosította vagy törölte.");
}

std::optional<Felhasznalo> FelhasznaloOlvas(Database &db, const QString &kod)
{
    // The key compares exactly (binary), so letter case counts.
    const std::optional<Record> record =
        loadRecord(db, userTable(), {{QStringLiteral("felhasznalo"), kod}});
    if (!record)
        return std::nullopt;
    return fromRecord(*record);
}

std::optional<Felhasznalo> FelhasznaloOlvas(Database &db, const RowRef &row)
{
    const std::optional<Record> record = loadRecord(db, userTable(), row);
    if (!record)
        return std::nullopt;
    return fromRecord(*record);
}

std::optional<Felhasznalo> Azonosit(Database &db, const QString &kod, const QString &jelszo)
{
    std::optional<Felhasznalo> user = FelhasznaloOlvas(db, kod);
    // An empty stored hash fails before verifyPassword is called, so such a row admits no
    // password, not even an empty one.
    if (!user || user->jelszo.isEmpty() || !verifyPassword(jelszo, user->jelszo))
        return std::nullopt;
    return user;
}

void JogokAtvetele(const Felhasznalo &user, TBeall &beall)
{
    beall.torzsszerkeszt = user.torzsszerkeszt == QLatin1String("I");
    beall.rendszergazda = user.rendszergazda == QLatin1String("I");
}

UserWrite JelszoValtoztatas(Database &db, const Felhasznalo &user, const QString &jelszo)
{
    return outcome(
        updateRow(db, userTable(), user.ref, {{QStringLiteral("jelszo"), hashPassword(jelszo)}}));
}

UserWrite FelhasznaloMentes(Database &db, Felhasznalo &user, const QString &jelszo)
{
    QVariantMap values{{QStringLiteral("felhasznalo"), user.felhasznalo},
                       {QStringLiteral("felhasznalo_nev"), user.felhasznalo_nev},
                       {QStringLiteral("rendszergazda"), user.rendszergazda},
                       {QStringLiteral("torzsszerkeszt"), user.torzsszerkeszt}};
    const QString hash = jelszo.isEmpty() ? QString() : hashPassword(jelszo);
    // Example: an existing user saved with an empty password gets no jelszo in values, so the
    // stored hash is kept; a new user saved the same way gets an empty jelszo, which Azonosit
    // never admits.
    if (!hash.isEmpty() || !user.ref.isStored())
        values.insert(QStringLiteral("jelszo"), hash);
    if (!user.ref.isStored()) {
        user.ref.id = insertRecord(db, userTable(), values);
    } else if (!updateRow(db, userTable(), user.ref, values)) {
        return UserWrite::ChangedMeanwhile;
    }
    // The key is reset to the code just written, so after a rename the next write finds the row by
    // its new code.
    user.ref.key = {{QStringLiteral("felhasznalo"), user.felhasznalo}};
    user.ref.read.clear(); // what was read is no longer what is stored
    // The value keeps its old hash when no new password was given.
    if (!hash.isEmpty())
        user.jelszo = hash;
    return UserWrite::Done;
}

UserWrite FelhasznaloTorles(Database &db, const Felhasznalo &user)
{
    return outcome(deleteRow(db, userTable(), user.ref));
}

} // namespace kalmira
