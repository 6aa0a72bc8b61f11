/*
 * Closes an accounting quarter. It checks that the quarter is not closed yet and that the EVA
 * settings are usable. It then marks the quarter's income rows closed, books one tax row of the
 * EVA type and records the quarter in zaras. All of this runs inside one Transaction opened before
 * the checks, so the checks and the writes see the same state. A refused closing returns before
 * commit is reached. ZarasAkadalyUzenet turns an obstacle into the text the user reads.
 */
#include "ledgers/quarter_closing.h"

#include "foundation/codes.h"
#include "foundation/database.h"
#include "foundation/kotelezettseg_oldal.h"
#include "foundation/schema.h"
#include "foundation/seged.h"
#include "ledgers/numbering.h"
#include "ledgers/quarters.h"

namespace kalmira {

QString ZarasAkadalyUzenet(ZarasAkadaly akadaly)
{
    switch (akadaly) {
    // Nincs leaves the switch and falls to the empty text at the end.
    case ZarasAkadaly::Nincs:
        break;
    case ZarasAkadaly::MarLezarva:
        return QStringLiteral("Az időszak már le lett zárva.");
    case ZarasAkadaly::HianyzoEvaTipus:
        return QStringLiteral("A negyedév nem zárható le: a beállításokban nincs megadva létező "
                              "EVA jogcím (adótípus). Adja meg a Beállítások ablakban az "
                              "„EVA jogcíme” mezőt.");
    case ZarasAkadaly::HianyzoEvaSzorzo:
        return QStringLiteral("A negyedév nem zárható le: a beállításokban az EVA szorzó nincs "
                              "megadva, vagy nem nagyobb nullánál. Adja meg a Beállítások "
                              "ablakban az „EVA szorzó” értékét.");
    }
    return {};
}

// The tax type is checked first, so when both settings are missing only HianyzoEvaTipus is
// reported. The negated comparison also refuses a NaN rate, because NaN > 0 is false.
ZarasAkadaly EvaBeallitasHiany(Database &db, int eva, double evaszorzo)
{
    if (!db.scalar(QStringLiteral("SELECT 1 FROM adotip WHERE adotip=:eva"),
                   {{QStringLiteral("eva"), eva}})
             .isValid())
        return ZarasAkadaly::HianyzoEvaTipus;
    if (!(evaszorzo > 0))
        return ZarasAkadaly::HianyzoEvaSzorzo;
    return ZarasAkadaly::Nincs;
}

ZarasEredmeny NegyedevZarasa(Database &db, const QString &negyedev, int eva, double evaszorzo,
                             QDate today)
{
    const QVariantMap quarter{{QStringLiteral("pnegyedev"), negyedev}};
    // The transaction opens before the closed check, so the check and the booking form one unit
    // against a concurrent closing of the same quarter.
    Transaction transaction(db);
    if (NegyedevLezarva(db, negyedev))
        return {ZarasAkadaly::MarLezarva, {}};
    if (const ZarasAkadaly missing = EvaBeallitasHiany(db, eva, evaszorzo);
        missing != ZarasAkadaly::Nincs)
        return {missing, {}};

    db.exec(QStringLiteral("UPDATE bevetel SET lezarva = 'I'\nWHERE negyedev=:pnegyedev;"),
            quarter);
    // Each row adds its own tax base, an empty increase or reduction counting
    // as 0 exactly as in the row's adoalap; a null must not drop a whole row.
    Zaras zaras;
    zaras.negyedev = negyedev;
    // For example, osszeg 100000, an empty reduction and an increase of 5000 add 105000 to the
    // base. A quarter with no income rows sums to NULL and falls back to 0.
    zaras.adoalap = VarToSzam(
        db.scalar(QStringLiteral("SELECT\n SUM(COALESCE(osszeg, 0) - COALESCE(csokkento, 0)"
                                 " + COALESCE(novelo, 0)) AS alap\nFROM bevetel\n"
                                 "WHERE negyedev = :pnegyedev;"),
                  quarter),
        0);
    // The rate is a percent and nothing is rounded: a base of 1000000 at 37 books 370000.
    zaras.fizetendo = evaszorzo / 100 * zaras.adoalap;
    // The number is taken inside the same transaction as the insert that uses it.
    zaras.sorszam = KovetkezoSorszam(db, KotelezettsegOldal::ado(), eva);

    // The period code comes from the closing day, not from the quarter, so FizetesJavaslat counts
    // this row in the year of the closing.
    db.exec(QStringLiteral(
                "INSERT INTO ado (adotip, sorszam, dat_esedekes, idoszak, adoalap, mertek,"
                " csokkento, novelo, fizetendo, kifizetve, bevallva, ft_fizetve, ft_hatralek)"
                " VALUES (:ptip, :psor, :pdatum, :pidoszak, :palap, :pmertek, 0, 0, :pfiz,"
                " 'N', 'N', 0, 0)"),
            {{QStringLiteral("ptip"), eva},
             {QStringLiteral("psor"), zaras.sorszam},
             {QStringLiteral("pdatum"), schema::storedDate(today)},
             {QStringLiteral("pidoszak"), idoszakOf(today)},
             {QStringLiteral("palap"), zaras.adoalap},
             {QStringLiteral("pmertek"), evaszorzo},
             {QStringLiteral("pfiz"), zaras.fizetendo}});
    // This row is what makes a later closing of the same quarter stop with MarLezarva.
    db.exec(QStringLiteral("INSERT INTO zaras (negyedev) VALUES (:pnegyedev)"), quarter);
    transaction.commit();
    return {ZarasAkadaly::Nincs, zaras};
}

} // namespace kalmira
