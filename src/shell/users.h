#pragma once

#include "foundation/record.h"

#include <QString>

#include <optional>

namespace kalmira {

class Database;
struct TBeall;

// One row of felhasznalo. jelszo holds the password's salted hash, never
// the password; an empty jelszo never admits anybody.
struct Felhasznalo
{
    RowRef ref;          // the stored row it was read as; not stored for a new user
    QString felhasznalo; // the code, also the login name; letter case counts
    QString felhasznalo_nev;
    QString jelszo;
    QString rendszergazda = QStringLiteral("N");
    QString torzsszerkeszt = QStringLiteral("N");
};

// The user whose code is exactly kod, or none.
std::optional<Felhasznalo> FelhasznaloOlvas(Database &db, const QString &kod);
// The user as stored now in the row that was read as row; none when another
// program has deleted it or changed its code meanwhile.
std::optional<Felhasznalo> FelhasznaloOlvas(Database &db, const RowRef &row);

// The login check: the user whose code equals kod and whose password equals
// jelszo, both exactly as typed; none otherwise.
std::optional<Felhasznalo> Azonosit(Database &db, const QString &kod, const QString &jelszo);

// The rights of the run from the admitted user's flags ("I" is yes).
void JogokAtvetele(const Felhasznalo &user, TBeall &beall);

// The outcome of a write to a stored user.
enum class UserWrite
{
    Done,
    ChangedMeanwhile // another program changed the code or deleted the row: nothing written
};

// The text telling the user that another program was quicker.
QString changedMeanwhileText();

// Stores the hash of a new password for the user.
UserWrite JelszoValtoztatas(Database &db, const Felhasznalo &user, const QString &jelszo);

// Inserts a new user or updates the stored row the user was read as (found
// by its identity and the code it was read with); either way user.ref then
// names the row as stored. A non-empty password is stored as its hash; an
// empty one keeps the stored hash of an existing user. Storage failures,
// such as a code already taken, are thrown.
UserWrite FelhasznaloMentes(Database &db, Felhasznalo &user, const QString &jelszo);

UserWrite FelhasznaloTorles(Database &db, const Felhasznalo &user);

} // namespace kalmira
