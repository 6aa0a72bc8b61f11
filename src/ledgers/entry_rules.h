#pragma once

#include "foundation/amount.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmira {

class Database;

// Tax base of an income row: osszeg + novelo - csokkento, a null counting as 0.
double Adoalap(Osszeg osszeg, Osszeg novelo, Osszeg csokkento);
// EVA advance on a tax base at a rate given in per cent, not rounded.
double Adoeloleg(double adoalap, double evaszorzo);

// The descriptions used so far in a ledger table ("bevetel" or "kiadas"):
// each once, in Hungarian order (case variants next to each other, capital
// first), without an empty one.
QStringList LeirasLista(Database &db, const QString &table);

} // namespace kalmira
