#include "shell/users.h"

#include "foundation/beall.h"
#include "foundation/database.h"
#include "foundation/password_hash.h"

#include <QSqlQuery>

namespace kalmira {
namespace {

const QString kColumns =
    QStringLiteral("rowid, felhasznalo, felhasznalo_nev, jelszo, rendszergazda, torzsszerkeszt");

Felhasznalo fromQuery(const QSqlQuery &query)
{
    Felhasznalo user;
    user.rowid = query.value(0).toLongLong();
    user.felhasznalo = query.value(1).toString();
    user.felhasznalo_nev = query.value(2).toString();
    user.jelszo = query.value(3).toString();
    user.rendszergazda = query.value(4).toString();
    user.torzsszerkeszt = query.value(5).toString();
    return user;
}

// Every change of a stored user goes through here: the row is found by what
// cannot change under it, its rowid with the code it was read with, so a
// row that another program deleted or gave another code is left alone.
UserWrite updateUser(Database &db, const Felhasznalo &user, const QString &storedCode,
                     const QString &assignments, QVariantMap params)
{
    params.insert(QStringLiteral("rowid"), user.rowid);
    params.insert(QStringLiteral("felhasznalo"), storedCode);
    const QSqlQuery query =
        db.exec(QStringLiteral("UPDATE felhasznalo SET %1 WHERE rowid=:rowid AND "
                               "felhasznalo=:felhasznalo")
                    .arg(assignments),
                params);
    return query.numRowsAffected() > 0 ? UserWrite::Done : UserWrite::ChangedMeanwhile;
}

} // namespace

QString changedMeanwhileText()
{
    return QStringLiteral(
        "A felhasználó adatait időközben egy másik program módosította vagy törölte.");
}

std::optional<Felhasznalo> FelhasznaloOlvas(Database &db, const QString &kod)
{
    // The column compares exactly (binary), so letter case counts.
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT %1 FROM felhasznalo WHERE felhasznalo=:kod").arg(kColumns),
                {{QStringLiteral("kod"), kod}});
    if (!query.next())
        return std::nullopt;
    return fromQuery(query);
}

std::optional<Felhasznalo> Azonosit(Database &db, const QString &kod, const QString &jelszo)
{
    std::optional<Felhasznalo> user = FelhasznaloOlvas(db, kod);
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
    return updateUser(db, user, user.felhasznalo, QStringLiteral("jelszo=:jelszo"),
                      {{QStringLiteral("jelszo"), hashPassword(jelszo)}});
}

UserWrite FelhasznaloMentes(Database &db, Felhasznalo &user, const QString &storedCode,
                            const QString &jelszo)
{
    QVariantMap params{{QStringLiteral("kod"), user.felhasznalo},
                       {QStringLiteral("nev"), user.felhasznalo_nev},
                       {QStringLiteral("rendszergazda"), user.rendszergazda},
                       {QStringLiteral("torzsszerkeszt"), user.torzsszerkeszt}};
    const QString hash = jelszo.isEmpty() ? QString() : hashPassword(jelszo);
    if (user.rowid < 0) {
        params.insert(QStringLiteral("jelszo"), hash);
        const QSqlQuery query =
            db.exec(QStringLiteral("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, "
                                   "jelszo, rendszergazda, torzsszerkeszt) VALUES (:kod, :nev, "
                                   ":jelszo, :rendszergazda, :torzsszerkeszt)"),
                    params);
        user.rowid = query.lastInsertId().toLongLong();
        user.jelszo = hash;
        return UserWrite::Done;
    }
    QString assignments = QStringLiteral("felhasznalo=:kod, felhasznalo_nev=:nev, "
                                         "rendszergazda=:rendszergazda, "
                                         "torzsszerkeszt=:torzsszerkeszt");
    if (!hash.isEmpty()) {
        assignments += QStringLiteral(", jelszo=:jelszo");
        params.insert(QStringLiteral("jelszo"), hash);
    }
    const UserWrite written = updateUser(db, user, storedCode, assignments, params);
    if (written == UserWrite::Done && !hash.isEmpty())
        user.jelszo = hash;
    return written;
}

UserWrite FelhasznaloTorles(Database &db, const Felhasznalo &user)
{
    const QSqlQuery query = db.exec(
        QStringLiteral("DELETE FROM felhasznalo WHERE rowid=:rowid AND felhasznalo=:felhasznalo"),
        {{QStringLiteral("rowid"), user.rowid}, {QStringLiteral("felhasznalo"), user.felhasznalo}});
    return query.numRowsAffected() > 0 ? UserWrite::Done : UserWrite::ChangedMeanwhile;
}

} // namespace kalmira
