/*
 * Reads and writes the firm's settings in the beallit table and lists the tax types.
 * loadBeallitRow and saveBeallitRow both work on the row with the lowest beallit key, so when the
 * table has several rows, only that first one is shown and changed. saveBeallitRow inserts a row
 * when the table is empty.
 */
#include "shell/settings_store.h"

#include "foundation/database.h"
#include "foundation/schema.h"

namespace kalmira {
namespace {

// Turns a database NULL into an invalid QVariant, the row's one form of null, so callers need to
// test only isValid().
QVariant nullable(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value : QVariant();
}

} // namespace

BeallitRow loadBeallitRow(Database &db)
{
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT vanbelep, evaszorzo, eva, tarsasagi, cegnev, adoszam, dat_tevkezd "
                       "FROM beallit ORDER BY beallit LIMIT 1"));
    BeallitRow row;
    if (!query.next())
        return row;
    // Only a stored "I" counts as true; "N", NULL or any other text reads as false.
    row.vanbelep = query.value(0).toString() == QLatin1String("I");
    row.evaszorzo = nullable(query.value(1));
    row.eva = nullable(query.value(2));
    row.tarsasagi = nullable(query.value(3));
    row.cegnev = query.value(4).toString().trimmed();
    row.adoszam = query.value(5).toString().trimmed();
    row.dat_tevkezd = schema::dateOfStored(query.value(6));
    return row;
}

void saveBeallitRow(Database &db, const BeallitRow &row)
{
    // Numbers are coerced to their column types, a double for the multiplier and an int for each
    // of the two tax keys. An invalid value stays an invalid QVariant for a null column.
    const QVariantMap values{
        {QStringLiteral("vanbelep"), row.vanbelep ? QStringLiteral("I") : QStringLiteral("N")},
        {QStringLiteral("evaszorzo"),
         row.evaszorzo.isValid() ? QVariant(row.evaszorzo.toDouble()) : QVariant()},
        {QStringLiteral("eva"), row.eva.isValid() ? QVariant(row.eva.toInt()) : QVariant()},
        {QStringLiteral("tarsasagi"),
         row.tarsasagi.isValid() ? QVariant(row.tarsasagi.toInt()) : QVariant()},
        {QStringLiteral("cegnev"), row.cegnev},
        {QStringLiteral("adoszam"), row.adoszam},
        {QStringLiteral("dat_tevkezd"), schema::storedDate(row.dat_tevkezd)},
    };
    // MIN over an empty table gives NULL, which picks the insert branch. Otherwise the update
    // targets the same first row that loadBeallitRow reads.
    const QVariant first = db.scalar(QStringLiteral("SELECT MIN(beallit) FROM beallit"));
    if (first.isNull() || !first.isValid()) {
        db.exec(QStringLiteral("INSERT INTO beallit (vanbelep, evaszorzo, eva, tarsasagi, cegnev, "
                               "adoszam, dat_tevkezd) "
                               "VALUES (:vanbelep, :evaszorzo, :eva, :tarsasagi, :cegnev, "
                               ":adoszam, :dat_tevkezd)"),
                values);
        return;
    }
    QVariantMap withKey = values;
    withKey.insert(QStringLiteral("beallit"), first);
    db.exec(QStringLiteral("UPDATE beallit SET vanbelep=:vanbelep, evaszorzo=:evaszorzo, eva=:eva, "
                           "tarsasagi=:tarsasagi, cegnev=:cegnev, adoszam=:adoszam, "
                           "dat_tevkezd=:dat_tevkezd WHERE beallit=:beallit"),
            withKey);
}

QList<TypeChoice> adotipChoices(Database &db)
{
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT adotip, adotip_nev FROM adotip ORDER BY adotip"));
    QList<TypeChoice> choices;
    // Keys go through toInt, so a key that is not a number would read as 0; names are trimmed,
    // like cegnev and adoszam on load.
    while (query.next())
        choices.append({query.value(0).toInt(), query.value(1).toString().trimmed()});
    return choices;
}

} // namespace kalmira
