#pragma once

#include <QDate>
#include <QString>

namespace kalmira {

class Database;

// What closing a quarter booked.
struct Zaras
{
    QString negyedev;
    double adoalap = 0;   // the quarter's EVA base
    double fizetendo = 0; // evaszorzo per cent of it, unrounded
    int sorszam = 0;      // number of the new tax row within the EVA type
};

// Why a quarter was not closed; nothing was written.
enum class ZarasAkadaly
{
    Nincs,
    MarLezarva,       // the quarter is in zaras already
    HianyzoEvaTipus,  // the settings name no existing tax type as EVA
    HianyzoEvaSzorzo, // the settings hold no positive EVA rate
};

// The message the user reads for an obstacle (none for Nincs).
QString ZarasAkadalyUzenet(ZarasAkadaly akadaly);

// Whether the settings a closing books by are there: an existing EVA tax
// type and a positive rate.
ZarasAkadaly EvaBeallitasHiany(Database &db, int eva, double evaszorzo);

// What a closing did: the booked quarter, or the obstacle that stopped it.
struct ZarasEredmeny
{
    ZarasAkadaly akadaly = ZarasAkadaly::Nincs;
    Zaras zaras;

    explicit operator bool() const { return akadaly == ZarasAkadaly::Nincs; }
    const Zaras *operator->() const { return &zaras; }
};

// Closes the quarter in one transaction: its income rows are marked closed,
// one row of the EVA tax type (eva) is booked with the quarter's base at
// evaszorzo per cent, due on the closing day, and the quarter is recorded in
// zaras. Refused, with nothing written, when the quarter is already closed
// or the EVA type or rate is missing; a failure on the way throws and leaves
// the books as they were.
ZarasEredmeny NegyedevZarasa(Database &db, const QString &negyedev, int eva, double evaszorzo,
                             QDate today);

} // namespace kalmira
