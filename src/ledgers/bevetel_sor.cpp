/*
 * Builds, loads, derives and posts rows of the income table "bevetel" on top of the shared
 * ledger-row helpers. A new row starts from UjBevetel and an existing one from LoadBevetel.
 * LoadBevetel reads the shared fields plus the income amounts. DeriveBevetel fills the codes and
 * the tax. PostBevetel checks the closed quarters, derives and stores a copy, and writes it back
 * into the caller's row only once storing has succeeded.
 */
#include "ledgers/bevetel_sor.h"

#include "foundation/clock.h"
#include "foundation/codes.h"
#include "ledgers/numbering.h"
#include "ledgers/quarters.h"

namespace kalmira {
namespace {

const QString kTable = QStringLiteral("bevetel");

} // namespace

BevetelSor UjBevetel(Database &db)
{
    BevetelSor sor;
    // This is the maximum stored number plus one at this moment. Another program may take it
    // before posting, and StoreLedgerRow then stores the row under the next free number.
    sor.bevetel = KovetkezoBevetel(db);
    sor.datum = Clock::today();
    sor.osszeg = sor.novelo = sor.csokkento = sor.adoalap = sor.adoeloleg = 0.0;
    sor.lezarva = QStringLiteral("N");
    sor.fizetve = QStringLiteral("I");
    return sor;
}

namespace {

std::optional<BevetelSor> bevetelOf(const std::optional<Record> &record)
{
    if (!record)
        return std::nullopt;
    BevetelSor sor;
    readLedgerValues(sor, *record);
    // The number column bears the table's own name.
    sor.bevetel = record->integer(kTable);
    sor.novelo = record->amount(QStringLiteral("novelo"));
    sor.csokkento = record->amount(QStringLiteral("csokkento"));
    sor.adoalap = record->amount(QStringLiteral("adoalap"));
    sor.adoeloleg = record->amount(QStringLiteral("adoeloleg"));
    sor.fizetve = record->text(QStringLiteral("fizetve"));
    return sor;
}

} // namespace

std::optional<BevetelSor> LoadBevetel(Database &db, int bevetel)
{
    return bevetelOf(LoadLedgerRow(db, kTable, bevetel));
}

std::optional<BevetelSor> LoadBevetel(Database &db, const RowRef &row)
{
    return bevetelOf(LoadLedgerRow(db, kTable, row));
}

void DeriveBevetel(BevetelSor &sor, double evaszorzo)
{
    DeriveCodes(sor);
    // For example, osszeg 1000, novelo 200 and csokkento 50 give an alap of 1150. At an evaszorzo
    // of 10 that gives an adoeloleg of 115.
    const double alap = Adoalap(sor.osszeg, sor.novelo, sor.csokkento);
    sor.adoalap = alap;
    sor.adoeloleg = Adoeloleg(alap, evaszorzo);
}

bool BevetelLezartNegyedevben(Database &db, const std::optional<QDate> &storedDatum,
                              QDate pickedDatum)
{
    // The stored date counts only when present and valid, so a new row (nullopt) is checked on its
    // picked date alone.
    if (storedDatum && storedDatum->isValid() && NegyedevLezarva(db, negyedevOf(*storedDatum)))
        return true;
    return NegyedevLezarva(db, negyedevOf(pickedDatum));
}

PostResult PostBevetel(Database &db, BevetelSor &sor, const std::optional<QDate> &storedDatum,
                       QDate pickedDatum, double evaszorzo)
{
    if (BevetelLezartNegyedevben(db, storedDatum, pickedDatum))
        return PostResult::QuarterClosed;
    // The work is done on a copy, so a throw from StoreLedgerRow leaves the dialog's row as it
    // was.
    BevetelSor posted = sor;
    posted.datum = pickedDatum;
    DeriveBevetel(posted, evaszorzo);
    QVariantMap values = ledgerValues(posted);
    values.insert(kTable, posted.bevetel);
    values.insert(QStringLiteral("novelo"), amountToStored(posted.novelo));
    values.insert(QStringLiteral("csokkento"), amountToStored(posted.csokkento));
    values.insert(QStringLiteral("adoalap"), amountToStored(posted.adoalap));
    values.insert(QStringLiteral("adoeloleg"), amountToStored(posted.adoeloleg));
    values.insert(QStringLiteral("fizetve"), posted.fizetve);
    // No stored date means a new row, so it is inserted rather than updated.
    posted.ref = StoreLedgerRow(db, kTable, values, !storedDatum, posted.ref);
    // After an insert the key may hold a different number than the one proposed. If the key lacks
    // the column, the old number is kept.
    posted.bevetel = posted.ref.key.value(kTable, posted.bevetel).toInt();
    sor = posted;
    return PostResult::Posted;
}

} // namespace kalmira
