/*
 * Reads, saves, deletes and searches the type catalogue of a tax or contribution side. The
 * catalogue table is named by typeTable, and its key column has the same name as the table. Each
 * Tipus keeps the RowRef it was read as, and updates and deletes pass it to updateRow or
 * deleteRow. A type that another program deleted meanwhile is therefore refused with the typeGone
 * text. TipusKeres returns the key of the first match by rate or by name prefix.
 */
#include "ledgers/type_catalogue.h"

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/seged.h"

#include <QSqlQuery>

namespace kalmira {
namespace {

const schema::Table &typesOf(const KotelezettsegOldal &oldal)
{
    return schema::table(oldal.typeTable);
}

QString typeGone()
{
    return QStringLiteral("A típust időközben egy másik felhasználó törölte.");
}

} // namespace

std::optional<Tipus> TipusOlvas(Database &db, const KotelezettsegOldal &oldal, int kulcs)
{
    const std::optional<Record> r =
        loadRecord(db, typesOf(oldal), QVariantMap{{oldal.typeTable, kulcs}});
    if (!r)
        return std::nullopt;
    // A NULL key is read as -1, the value that marks an unsaved type, so saving such a record
    // inserts it.
    return Tipus{r->ref(),
                 r->value(oldal.typeTable).isNull() ? -1 : r->integer(oldal.typeTable),
                 r->text(oldal.typeNameField),
                 r->amount(QStringLiteral("mertek")),
                 r->amount(QStringLiteral("csokkmertek")),
                 r->amount(QStringLiteral("novmertek")),
                 r->text(QStringLiteral("fix"))};
}

// A null name is stored as an empty string. A negative kulcs means the type is inserted and the
// storage assigns its key, which is then written back into tipus.
void TipusMentes(Database &db, const KotelezettsegOldal &oldal, Tipus &tipus)
{
    const QVariantMap values{
        {oldal.typeNameField, tipus.nev.isNull() ? QString(QLatin1String("")) : tipus.nev},
        {QStringLiteral("mertek"), amountToStored(tipus.mertek)},
        {QStringLiteral("csokkmertek"), amountToStored(tipus.csokkmertek)},
        {QStringLiteral("novmertek"), amountToStored(tipus.novmertek)},
        {QStringLiteral("fix"), tipus.fix},
    };
    if (tipus.kulcs < 0) {
        const QVariant id = insertRecord(db, typesOf(oldal), values);
        tipus.kulcs = id.toInt();
        // The new ref has no read state, so the next save of this object updates the inserted row.
        tipus.ref = {id, {{oldal.typeTable, tipus.kulcs}}, {}};
        return;
    }
    if (!updateRow(db, typesOf(oldal), tipus.ref, values))
        throw Error(typeGone());
    tipus.ref.read.clear(); // what was read is no longer what is stored
}

void TipusTorles(Database &db, const KotelezettsegOldal &oldal, const RowRef &tipus)
{
    if (!deleteRow(db, typesOf(oldal), tipus))
        throw Error(typeGone());
}

std::optional<int> TipusKeres(Database &db, const KotelezettsegOldal &oldal, const QString &field,
                              const QString &text)
{
    QVariant found;
    // A rate search needs a readable, non-empty amount and matches only exact equality. Ties go to
    // the smallest key.
    if (field == QLatin1String("mertek")) {
        Osszeg number;
        if (!readAmount(text, number) || !number)
            return std::nullopt;
        found = db.scalar(QStringLiteral("SELECT %1 FROM %1 WHERE mertek=:pszam "
                                         "ORDER BY mertek, %1 LIMIT 1")
                              .arg(oldal.typeTable),
                          {{QStringLiteral("pszam"), *number}});
    } else if (field == oldal.typeNameField) {
        // Only the first characters of the name, as many as the text has, are compared under
        // HU_CI: "sz" compares two characters. The search follows name order, then key order.
        found = db.scalar(
            QStringLiteral("SELECT %1 FROM %1 "
                           "WHERE substr(%2, 1, :phossz) = :pszoveg COLLATE HU_CI "
                           "ORDER BY %2 COLLATE HU_CI, %1 LIMIT 1")
                .arg(oldal.typeTable, oldal.typeNameField),
            {{QStringLiteral("phossz"), int(text.size())}, {QStringLiteral("pszoveg"), text}});
    }
    // Any other field leaves found invalid, so it matches nothing.
    if (!found.isValid())
        return std::nullopt;
    return VarToEgesz(found, -1);
}

} // namespace kalmira
