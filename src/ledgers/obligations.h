#pragma once

#include "foundation/amount.h"
#include "foundation/kotelezettseg_oldal.h"
#include "foundation/record.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmira {

class Database;

// The values of a type that the amount due is computed from. A missing type
// has every value empty.
struct TipusErtekek
{
    Osszeg mertek;
    Osszeg csokkmertek;
    Osszeg novmertek;
    QString fix;

    bool fixOsszeg() const { return fix == QLatin1String("I"); }
};

TipusErtekek TipusErtekei(Database &db, const KotelezettsegOldal &oldal, int tipus);

// One obligation row as stored.
struct Kotelezettseg
{
    RowRef ref; // the stored row it was read as; not stored for a new row
    int tipus = 0;
    int sorszam = 0;
    QDate dat_esedekes;
    QString idoszak;
    Osszeg adoalap;
    Osszeg mertek;
    Osszeg csokkento;
    Osszeg fizetendo;
    QDate dat_kifizet;
    QDate dat_bevall;
    QString kifizetve;
    QString bevallva;
    Osszeg novelo;
    Osszeg ft_fizetve;
    Osszeg ft_hatralek;

    bool fizetve() const { return kifizetve == QLatin1String("I"); }
    bool bevallott() const { return bevallva == QLatin1String("I"); }
};

// A new row of the type: the next number of the type, due today, the type's
// rate, zero amounts, neither paid nor declared. Nothing is stored yet.
Kotelezettseg UjKotelezettseg(Database &db, const KotelezettsegOldal &oldal, int tipus,
                              QDate today);

// The row of that type and number; or the row as a ledger showed it, if it
// still stands under its type and number.
std::optional<Kotelezettseg> KotelezettsegOlvas(Database &db, const KotelezettsegOldal &oldal,
                                                int tipus, int sorszam);
std::optional<Kotelezettseg> KotelezettsegOlvas(Database &db, const KotelezettsegOldal &oldal,
                                                const RowRef &row);

// Stores the row with its period code taken from the due date: a new row is
// inserted under its number (the next free one, written into row, when
// another program took it meanwhile), a changed one replaces the row it was
// read as. A row another program deleted or renumbered meanwhile is not
// written, and the changedMeanwhile text is thrown.
void KotelezettsegMentes(Database &db, const KotelezettsegOldal &oldal, Kotelezettseg &row,
                         bool uj);

// What the compute button writes into the row. The rate comes from the row,
// the reduction and the increase from the type; any empty operand leaves its
// result empty. Nothing is rounded.
struct Szamitas
{
    Osszeg fizetendo;
    Osszeg csokkento;
    Osszeg novelo;
};
Szamitas FizetendoSzamitas(Osszeg adoalap, Osszeg mertek, const TipusErtekek &tipus);

// The payment suggested for a row due in that year: what is still unpaid of
// the type's whole calendar year (its rows with period codes yyyy01..yyyy12),
// rounded to whole thousands.
double FizetesJavaslat(Database &db, const KotelezettsegOldal &oldal, int tipus, int ev);

// Payment and declaration of the row as it was read, and their undo. The
// undo of a payment leaves ft_hatralek as the last payment set it. A row
// another program deleted or renumbered meanwhile is left alone, and the
// changedMeanwhile text is thrown.
void Megfizet(Database &db, const KotelezettsegOldal &oldal, const RowRef &row, QDate datum,
              double osszeg);
void FizetesTorles(Database &db, const KotelezettsegOldal &oldal, const RowRef &row);
void Bevall(Database &db, const KotelezettsegOldal &oldal, const RowRef &row, QDate datum);
void BevallasTorles(Database &db, const KotelezettsegOldal &oldal, const RowRef &row);

} // namespace kalmira
