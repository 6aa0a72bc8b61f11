/*
 * The expense counterpart of the income row functions, for the table "kiadas". An expense row has
 * only the shared fields and its number, so there is no tax to derive. PostKiadas does no
 * closed-quarter check, and the caller says through uj whether to insert or update. As with
 * income, the row is posted from a copy that replaces sor only after StoreLedgerRow returns.
 */
#include "ledgers/kiadas_sor.h"

#include "foundation/clock.h"
#include "ledgers/numbering.h"

namespace kalmira {

KiadasSor UjKiadas(Database &db)
{
    KiadasSor sor;
    sor.kiadas = KovetkezoKiadas(db);
    sor.datum = Clock::today();
    sor.osszeg = 0.0;
    sor.lezarva = QStringLiteral("N");
    return sor;
}

namespace {

std::optional<KiadasSor> kiadasOf(const std::optional<Record> &record)
{
    if (!record)
        return std::nullopt;
    KiadasSor sor;
    readLedgerValues(sor, *record);
    // The number column bears the table's name.
    sor.kiadas = record->integer(QStringLiteral("kiadas"));
    return sor;
}

} // namespace

std::optional<KiadasSor> LoadKiadas(Database &db, int kiadas)
{
    return kiadasOf(LoadLedgerRow(db, QStringLiteral("kiadas"), kiadas));
}

std::optional<KiadasSor> LoadKiadas(Database &db, const RowRef &row)
{
    return kiadasOf(LoadLedgerRow(db, QStringLiteral("kiadas"), row));
}

void PostKiadas(Database &db, KiadasSor &sor, bool uj, QDate pickedDatum)
{
    // The copy keeps sor untouched when storing throws.
    KiadasSor posted = sor;
    posted.datum = pickedDatum;
    DeriveCodes(posted);
    QVariantMap values = ledgerValues(posted);
    values.insert(QStringLiteral("kiadas"), posted.kiadas);
    posted.ref = StoreLedgerRow(db, QStringLiteral("kiadas"), values, uj, posted.ref);
    // After an insert the key may hold a later number, if the proposed one was taken meanwhile.
    posted.kiadas = posted.ref.key.value(QStringLiteral("kiadas"), posted.kiadas).toInt();
    sor = posted;
}

} // namespace kalmira
