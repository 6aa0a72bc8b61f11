/*
 * Describes the program's tables as data and converts the Date kind to and from its stored text.
 * buildTables assembles the list once, on the first call to tables(), which then keeps it in a
 * function-local static. The small factories fill a Field's five members. indexesOn makes one
 * index per named field. obligationTable and typeTable each build one table from a
 * KotelezettsegOldal side, which supplies the table name, some field names and the labels. Field
 * and index lookups ignore case, but table lookups by name do not.
 */
#include "foundation/schema.h"

#include "foundation/amount.h"
#include "foundation/kotelezettseg_oldal.h"

#include <stdexcept>

namespace kalmira::schema {
namespace {

// Display formats shared by every amount field and every rate field below; they are read once,
// when the namespace's statics are initialised.
const QString kAmount = amountFormat();
const QString kRate = rateFormat();
// The one place that knows how the Date kind is stored.
const QString kStoredDate = QStringLiteral("yyyy-MM-dd");

// Field's members in order are name, kind, size, label and format. Only alpha sets a size, while
// alpha, date and autoInc leave the format empty.
Field alpha(const char *name, int size, const QString &label = {})
{
    return {QString::fromUtf8(name), Kind::Alpha, size, label, {}};
}
Field longInt(const char *name, const QString &label = {}, const QString &format = {})
{
    return {QString::fromUtf8(name), Kind::LongInt, 0, label, format};
}
Field autoInc(const char *name)
{
    return {QString::fromUtf8(name), Kind::AutoInc, 0, {}, {}};
}
Field number(const char *name, const QString &label = {}, const QString &format = {})
{
    return {QString::fromUtf8(name), Kind::Number, 0, label, format};
}
Field date(const char *name, const QString &label = {})
{
    return {QString::fromUtf8(name), Kind::Date, 0, label, {}};
}

// Each listed field gets one index named "idx_" plus the field, in list order. For example,
// {"datum"} gives {"idx_datum", "datum", exact}.
QList<Index> indexesOn(std::initializer_list<const char *> fields, bool exact = false)
{
    QList<Index> list;
    for (const char *field : fields)
        list.append(
            {QStringLiteral("idx_") + QString::fromUtf8(field), QString::fromUtf8(field), exact});
    return list;
}

// The program's own indexes on codes, after the books' ones.
QList<Index> codeIndexesOn(std::initializer_list<const char *> fields)
{
    // With exact set, Index::columns appends the table's key after the code field.
    return indexesOn(fields, true);
}

// ado and jarulek share their layout; the side says how they differ.
Table obligationTable(const KotelezettsegOldal &side)
{
    // The first field takes its name from the side, so it is built directly as a LongInt rather
    // than through longInt(). The key is that field followed by sorszam. The type field, idoszak
    // and ft_hatralek get no secondary index.
    return {
        side.table,
        {
            {side.typeField, Kind::LongInt, 0, {}, {}},
            longInt("sorszam", QStringLiteral("sorszám")),
            date("dat_esedekes", QStringLiteral("esedékes")),
            alpha("idoszak", 6, side.periodLabel),
            number("adoalap", side.baseLabel, kAmount),
            number("mertek", QStringLiteral("mérték"), kRate),
            number("csokkento", QStringLiteral("csökkentő"), kAmount),
            number("fizetendo", QStringLiteral("fizetendő"), kAmount),
            date("dat_kifizet", side.paidDateLabel),
            date("dat_bevall", side.declaredLabel),
            alpha("kifizetve", 1),
            alpha("bevallva", 1),
            number("novelo", side.increaseLabel, kAmount),
            number("ft_fizetve", side.paidAmountLabel, kAmount),
            number("ft_hatralek", {}, kAmount),
        },
        {side.typeField, QStringLiteral("sorszam")},
        indexesOn({"sorszam", "dat_esedekes", "adoalap", "mertek", "csokkento", "novelo",
                   "fizetendo", "dat_kifizet", "dat_bevall", "kifizetve", "bevallva",
                   "ft_fizetve"}),
    };
}

Table typeTable(const KotelezettsegOldal &side)
{
    // The key field carries the table's own name and is an AutoInc. The idx_mertek index has the
    // same name for both sides, which is why storedIndexName prefixes the table name.
    return {
        side.typeTable,
        {
            {side.typeTable, Kind::AutoInc, 0, {}, {}},
            {side.typeNameField, Kind::Alpha, 25, side.typeNameLabel, {}},
            number("mertek", QStringLiteral("mérték"), kRate),
            number("csokkmertek", QStringLiteral("csökkentés mérték"), kRate),
            alpha("fix", 1, QStringLiteral("Fix?")),
            number("novmertek", QStringLiteral("növelés mérték"), kRate),
        },
        {side.typeTable},
        {{QStringLiteral("idx_") + side.typeNameField, side.typeNameField},
         {QStringLiteral("idx_mertek"), QStringLiteral("mertek")}},
    };
}

// Ten tables, in the order tables() hands them out: the two ledgers, the two obligation tables,
// the two type tables, then settings, users, closing and the profit scratch table.
QList<Table> buildTables()
{
    // The key is the longInt field of the same name. The plain indexes come first, then the exact
    // ones on idoszak and negyedev, which are joined into one list with +.
    Table bevetel{
        QStringLiteral("bevetel"),
        {
            longInt("bevetel", QStringLiteral("sorszám")),
            alpha("idoszak", 6, QStringLiteral("időszak")),
            alpha("negyedev", 5, QStringLiteral("negyedév")),
            date("datum", QStringLiteral("dátum")),
            alpha("bizonylat", 25),
            alpha("leiras", 50, QStringLiteral("leírás")),
            number("osszeg", QStringLiteral("összeg"), kAmount),
            number("novelo", QStringLiteral("növelő"), kAmount),
            number("csokkento", QStringLiteral("csökkentő"), kAmount),
            number("adoalap", QStringLiteral("adóalap"), kAmount),
            number("adoeloleg", QStringLiteral("adóelőleg"), kAmount),
            alpha("lezarva", 1),
            alpha("megjegyzes", 50, QStringLiteral("megjegyzés")),
            alpha("fizetve", 1, QStringLiteral("fiz?")),
        },
        {QStringLiteral("bevetel")},
        indexesOn({"lezarva", "datum", "bizonylat", "leiras", "osszeg", "novelo", "csokkento",
                   "adoalap", "adoeloleg", "megjegyzes", "fizetve"}) +
            codeIndexesOn({"idoszak", "negyedev"}),
    };
    // Same layout as bevetel without the adjustment, tax and paid fields. Here the key field is
    // the one given a display format directly.
    Table kiadas{
        QStringLiteral("kiadas"),
        {
            longInt("kiadas", QStringLiteral("kiadás"), QStringLiteral("00000")),
            alpha("idoszak", 6, QStringLiteral("időszak")),
            alpha("negyedev", 5, QStringLiteral("negyedév")),
            date("datum", QStringLiteral("dátum")),
            alpha("bizonylat", 25),
            alpha("leiras", 50, QStringLiteral("leírás")),
            number("osszeg", QStringLiteral("összeg"), kAmount),
            alpha("lezarva", 1, QStringLiteral("lezárva")),
            alpha("megjegyzes", 50, QStringLiteral("megjegyzés")),
        },
        {QStringLiteral("kiadas")},
        indexesOn({"lezarva", "datum", "bizonylat", "leiras", "osszeg", "megjegyzes"}) +
            codeIndexesOn({"idoszak"}),
    };
    // A single AutoInc key and no secondary indexes.
    Table beallit{
        QStringLiteral("beallit"),
        {
            autoInc("beallit"),
            alpha("vanbelep", 1, QStringLiteral("Belépésnél jelszót kér")),
            number("evaszorzo", QStringLiteral("EVA szorzó")),
            date("dat_tevkezd", QStringLiteral("tevékenység kezdete")),
            alpha("adoszam", 11, QStringLiteral("adószám")),
            alpha("cegnev", 100, QStringLiteral("cégnév")),
            longInt("eva"),
            longInt("tarsasagi"),
        },
        {QStringLiteral("beallit")},
        {},
    };
    // The key is the text code field, and the user name has an index of its own.
    Table felhasznalo{
        QStringLiteral("felhasznalo"),
        {
            alpha("felhasznalo", 20, QStringLiteral("kód")),
            alpha("felhasznalo_nev", 20, QStringLiteral("felhasználó")),
            alpha("jelszo", 128, QStringLiteral("jelszó")), // holds the hash, not the password
            alpha("rendszergazda", 1),
            alpha("torzsszerkeszt", 1, QStringLiteral("törzs.szerkeszt")),
        },
        {QStringLiteral("felhasznalo")},
        indexesOn({"felhasznalo_nev", "rendszergazda", "torzsszerkeszt"}),
    };
    // One field, which is also the key, and no secondary indexes.
    Table zaras{QStringLiteral("zaras"), {alpha("negyedev", 5)}, {QStringLiteral("negyedev")}, {}};
    // Keyed by period alone; every amount field has the amount format and no label.
    Table tmpNyereseg{
        QStringLiteral("tmp_nyereseg"),
        {
            alpha("idoszak", 6),
            number("bevetel", {}, kAmount),
            number("ado", {}, kAmount),
            number("jarulek", {}, kAmount),
            number("haszon", {}, kAmount),
            number("kiadas", {}, kAmount),
        },
        {QStringLiteral("idoszak")},
        {},
    };
    // obligationTable and typeTable are each called once per side, so ado() and jarulek() each
    // appear twice.
    return {
        bevetel,
        kiadas,
        obligationTable(KotelezettsegOldal::ado()),
        obligationTable(KotelezettsegOldal::jarulek()),
        typeTable(KotelezettsegOldal::ado()),
        typeTable(KotelezettsegOldal::jarulek()),
        beallit,
        felhasznalo,
        zaras,
        tmpNyereseg,
    };
}

} // namespace

// Returns nullptr when the name is absent. For a Table held by tables(), which lives until the
// program ends, the pointer stays valid just as long.
const Field *Table::field(const QString &fieldName) const
{
    const int at = fieldIndex(fieldName);
    return at < 0 ? nullptr : &fields[at];
}

// A linear scan that ignores case, so "DATUM" finds "datum". The first match wins, and -1 means no
// match.
int Table::fieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the first index whose field matches, ignoring case, or nullptr when there is none.
const Index *Table::indexOn(const QString &fieldName) const
{
    for (const Index &index : indexes)
        if (index.field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &index;
    return nullptr;
}

// The language guarantees that the static is built once, on the first call, even when several
// threads call at the same moment.
const QList<Table> &tables()
{
    static const QList<Table> all = buildTables();
    return all;
}

// Unlike the field lookups, the table name must match exactly, case included.
const Table &table(const QString &name)
{
    for (const Table &t : tables())
        if (t.name == name)
            return t;
    throw std::out_of_range("unknown table: " + name.toStdString());
}

// An invalid date becomes a null of string type, so the bound parameter is still a typed null. A
// valid date becomes its ten-character text.
QVariant storedDate(QDate day)
{
    return day.isValid() ? QVariant(day.toString(kStoredDate))
                         : QVariant(QMetaType::fromType<QString>());
}

// Both a null and any text that fits neither form give an invalid QDate.
QDate dateOfStored(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    // A server hands dates over as dates; SQLite as the text they were stored as.
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    const QString text = stored.toString().trimmed();
    // The stored form read by hand: Qt's format parser costs more than the
    // rest of a row when a register or an export reads a million dates.
    const auto digit = [&text](qsizetype at) { return text[at].unicode() - u'0'; };
    // Checks that every character in the half-open range [from, to) is an ASCII digit.
    const auto digits = [&text](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at)
            if (text[at] < QLatin1Char('0') || text[at] > QLatin1Char('9'))
                return false;
        return true;
    };
    // The fast path needs exactly ten characters, dashes at positions 4 and 7, digits everywhere
    // else, and a year not beginning with 0. QDate itself rejects a month or day out of range by
    // returning an invalid date.
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') &&
        digits(0, 4) && digits(5, 7) && digits(8, 10) && digit(0) > 0)
        return QDate(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3),
                     digit(5) * 10 + digit(6), digit(8) * 10 + digit(9));
    // Anything the fast path declined, such as a year beginning with 0, goes through Qt's parser
    // with the same format.
    return QDate::fromString(text, kStoredDate);
}

// For example, table bevetel with index idx_datum gives "bevetel_idx_datum".
QString storedIndexName(const Table &table, const Index &index)
{
    return table.name + QLatin1Char('_') + index.name;
}

// For an exact index the field comes first, then every key column; bevetel's idoszak index gives
// {"idoszak", "bevetel"}.
QStringList Index::columns(const Table &table) const
{
    return exact ? QStringList{field} + table.key : QStringList{field};
}

} // namespace kalmira::schema
