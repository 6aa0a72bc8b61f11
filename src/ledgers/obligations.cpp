/*
 * Reads, creates, stores and computes the rows of a tax or contribution ledger, each side
 * described by a KotelezettsegOldal that names its row table, type table and type column. A row is
 * loaded through loadRecord and rowOf into a Kotelezettseg that keeps the RowRef it was read as.
 * Every later write (save, payment, declaration and their undo) hands that RowRef to updateRow
 * through update, so a row another program changed meanwhile is refused. New rows take a number
 * from KovetkezoSorszam and are inserted by InsertNumbered, which may move them to the next free
 * number. FizetendoSzamitas and FizetesJavaslat only compute and write nothing.
 */
#include "ledgers/obligations.h"

#include "foundation/codes.h"
#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/seged.h"
#include "ledgers/ledger_row.h"
#include "ledgers/numbering.h"

#include <QSqlQuery>

namespace kalmira {
namespace {

// a * b, or empty when either is.
Osszeg times(Osszeg a, Osszeg b)
{
    // The product exists only when both operands do, so a missing amount carries through as empty
    // and a caller has to test only the result.
    return a && b ? Osszeg(*a * *b) : std::nullopt;
}

// The percent is divided by 100 before multiplying: a base of 200000 at 15 gives 200000 * 0.15 =
// 30000, and an empty base or percent gives empty.
Osszeg percentOf(Osszeg base, Osszeg percent)
{
    return times(base, percent ? Osszeg(*percent / 100) : std::nullopt);
}

// The side's row table, the one obligation rows are read from and updated in.
const schema::Table &rowsOf(const KotelezettsegOldal &oldal)
{
    return schema::table(oldal.table);
}

// An absent record (nothing found) gives empty. The type column is read under the side's
// typeField, while every other column has the same name on both sides. The RowRef is kept so that
// later writes can detect a change made meanwhile.
std::optional<Kotelezettseg> rowOf(const KotelezettsegOldal &oldal,
                                   const std::optional<Record> &record)
{
    if (!record)
        return std::nullopt;
    const Record &r = *record;
    Kotelezettseg row;
    row.ref = r.ref();
    row.tipus = r.integer(oldal.typeField);
    row.sorszam = r.integer(QStringLiteral("sorszam"));
    row.dat_esedekes = r.date(QStringLiteral("dat_esedekes"));
    row.idoszak = r.text(QStringLiteral("idoszak"));
    row.adoalap = r.amount(QStringLiteral("adoalap"));
    row.mertek = r.amount(QStringLiteral("mertek"));
    row.csokkento = r.amount(QStringLiteral("csokkento"));
    row.fizetendo = r.amount(QStringLiteral("fizetendo"));
    row.dat_kifizet = r.date(QStringLiteral("dat_kifizet"));
    row.dat_bevall = r.date(QStringLiteral("dat_bevall"));
    row.kifizetve = r.text(QStringLiteral("kifizetve"));
    row.bevallva = r.text(QStringLiteral("bevallva"));
    row.novelo = r.amount(QStringLiteral("novelo"));
    row.ft_fizetve = r.amount(QStringLiteral("ft_fizetve"));
    row.ft_hatralek = r.amount(QStringLiteral("ft_hatralek"));
    return row;
}

// Writes the values into the row as it was read; another program's change
// to it meanwhile refuses the write.
void update(Database &db, const KotelezettsegOldal &oldal, const RowRef &row,
            const QVariantMap &values, const QStringList &computed = {})
{
    if (!updateRow(db, rowsOf(oldal), row, values, computed))
        throw Error(changedMeanwhile(row.key.value(QStringLiteral("sorszam")).toInt()));
}

} // namespace

// The type row is looked up by its key column, which has the same name as the type table. A
// missing type gives default values that are all empty, so FizetendoSzamitas then leaves every
// result empty and fixOsszeg() is false.
TipusErtekek TipusErtekei(Database &db, const KotelezettsegOldal &oldal, int tipus)
{
    const std::optional<Record> type =
        loadRecord(db, schema::table(oldal.typeTable), QVariantMap{{oldal.typeTable, tipus}});
    if (!type)
        return {};
    return {type->amount(QStringLiteral("mertek")), type->amount(QStringLiteral("csokkmertek")),
            type->amount(QStringLiteral("novmertek")), type->text(QStringLiteral("fix"))};
}

// The number is only reserved in memory. Another program may store the same number before this row
// is saved, and KotelezettsegMentes handles that case.
Kotelezettseg UjKotelezettseg(Database &db, const KotelezettsegOldal &oldal, int tipus, QDate today)
{
    Kotelezettseg row;
    row.tipus = tipus;
    row.sorszam = KovetkezoSorszam(db, oldal, tipus);
    row.dat_esedekes = today;
    row.adoalap = 0;
    row.mertek = TipusErtekei(db, oldal, tipus).mertek;
    row.csokkento = 0;
    row.fizetendo = 0;
    row.kifizetve = QStringLiteral("N");
    row.bevallva = QStringLiteral("N");
    row.novelo = 0;
    row.ft_fizetve = 0;
    row.ft_hatralek = 0;
    return row;
}

std::optional<Kotelezettseg> KotelezettsegOlvas(Database &db, const KotelezettsegOldal &oldal,
                                                int tipus, int sorszam)
{
    return rowOf(oldal, loadRecord(db, rowsOf(oldal),
                                   QVariantMap{{oldal.typeField, tipus},
                                               {QStringLiteral("sorszam"), sorszam}}));
}

std::optional<Kotelezettseg> KotelezettsegOlvas(Database &db, const KotelezettsegOldal &oldal,
                                                const RowRef &row)
{
    return rowOf(oldal, loadRecord(db, rowsOf(oldal), row));
}

void KotelezettsegMentes(Database &db, const KotelezettsegOldal &oldal, Kotelezettseg &row, bool uj)
{
    // The period code is always recomputed from the due date, so a period set on its own is
    // overwritten. Without a valid due date it becomes empty and is stored as a NULL of string
    // type.
    row.idoszak = row.dat_esedekes.isValid() ? idoszakOf(row.dat_esedekes) : QString();
    QVariantMap values{
        {QStringLiteral("dat_esedekes"), row.dat_esedekes},
        {QStringLiteral("idoszak"),
         row.idoszak.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(row.idoszak)},
        {QStringLiteral("adoalap"), amountToStored(row.adoalap)},
        {QStringLiteral("mertek"), amountToStored(row.mertek)},
        {QStringLiteral("csokkento"), amountToStored(row.csokkento)},
        {QStringLiteral("fizetendo"), amountToStored(row.fizetendo)},
        {QStringLiteral("dat_kifizet"), row.dat_kifizet},
        {QStringLiteral("dat_bevall"), row.dat_bevall},
        {QStringLiteral("kifizetve"), row.kifizetve},
        {QStringLiteral("bevallva"), row.bevallva},
        {QStringLiteral("novelo"), amountToStored(row.novelo)},
        {QStringLiteral("ft_fizetve"), amountToStored(row.ft_fizetve)},
        {QStringLiteral("ft_hatralek"), amountToStored(row.ft_hatralek)},
    };
    // An existing row gets only its value columns. Type and number are left out, so an edit never
    // moves a row to another type or number.
    if (!uj) {
        update(db, oldal, row.ref, values);
        row.ref.read.clear(); // what was read is no longer what is stored
        return;
    }
    values.insert(oldal.typeField, row.tipus);
    values.insert(QStringLiteral("sorszam"), row.sorszam);
    const QVariant id = InsertNumbered(db, NumberedTable::obligation(oldal, row.tipus), values);
    // The number is taken back from values because InsertNumbered writes the number actually used
    // there: 5 requested becomes 6 when another program stored a 5 meanwhile.
    row.sorszam = values.value(QStringLiteral("sorszam")).toInt();
    // The new RowRef holds the storage identity and the type-and-number key with no read state, so
    // a later save of this object with uj false updates this row.
    row.ref = {id, {{oldal.typeField, row.tipus}, {QStringLiteral("sorszam"), row.sorszam}}, {}};
}

// In fixed mode the row's mertek and the type's reduction and increase are amounts and adoalap is
// not used: 10000 - 2000 + 500 = 8500. Otherwise each is a percent of adoalap: a base of 200000 at
// 15, 1 and 0 gives 30000 - 2000 + 0 = 28000.
Szamitas FizetendoSzamitas(Osszeg adoalap, Osszeg mertek, const TipusErtekek &tipus)
{
    Szamitas result;
    if (tipus.fixOsszeg()) {
        if (mertek && tipus.csokkmertek && tipus.novmertek)
            result.fizetendo = *mertek - *tipus.csokkmertek + *tipus.novmertek;
        result.csokkento = tipus.csokkmertek;
        result.novelo = tipus.novmertek;
        return result;
    }
    const Osszeg rate = percentOf(adoalap, mertek);
    result.csokkento = percentOf(adoalap, tipus.csokkmertek);
    result.novelo = percentOf(adoalap, tipus.novmertek);
    if (rate && result.csokkento && result.novelo)
        result.fizetendo = *rate - *result.csokkento + *result.novelo;
    return result;
}

double FizetesJavaslat(Database &db, const KotelezettsegOldal &oldal, int tipus, int ev)
{
    // The year is padded to four digits so the text comparison of period codes works: 2024 gives
    // the range "202401" to "202412".
    const QString year = QString::number(ev).rightJustified(4, QLatin1Char('0'));
    QSqlQuery sums = db.exec(QStringLiteral("SELECT\n SUM(fizetendo) AS fizetendo,\n"
                                            " SUM(ft_fizetve) AS ft_fizetve\nFROM %1\n"
                                            "WHERE (idoszak BETWEEN :pido1 AND :pido2) AND "
                                            "(%2 = :pjartip)")
                                 .arg(oldal.table, oldal.typeField),
                             {{QStringLiteral("pido1"), year + QStringLiteral("01")},
                              {QStringLiteral("pido2"), year + QStringLiteral("12")},
                              {QStringLiteral("pjartip"), tipus}});
    // When no row comes back, both totals stay 0 and the suggestion is the rounding of 0. A NULL
    // sum falls back to the 0 given to VarToSzam.
    double due = 0, paid = 0;
    if (sums.next()) {
        due = VarToSzam(sums.value(0), 0);
        paid = VarToSzam(sums.value(1), 0);
    }
    return EzresKerekites(due - paid);
}

// The balance is computed in the statement from the stored fizetendo, not from any value a window
// shows: 30000 due and 32000 paid gives -2000.
void Megfizet(Database &db, const KotelezettsegOldal &oldal, const RowRef &row, QDate datum,
              double osszeg)
{
    // A row without an amount due owes nothing: the balance is what was overpaid.
    update(db, oldal, row,
           {{QStringLiteral("kifizetve"), QStringLiteral("I")},
            {QStringLiteral("dat_kifizet"), datum},
            {QStringLiteral("ft_fizetve"), osszeg}},
           {QStringLiteral("ft_hatralek=COALESCE(fizetendo, 0)-:ft_fizetve")});
}

// The flag, the paid amount and the date are reset together, so fizetve() reads false again and
// the row shows no payment.
void FizetesTorles(Database &db, const KotelezettsegOldal &oldal, const RowRef &row)
{
    update(db, oldal, row,
           {{QStringLiteral("kifizetve"), QStringLiteral("N")},
            {QStringLiteral("ft_fizetve"), 0.0},
            {QStringLiteral("dat_kifizet"), QDate()}});
}

// The flag and the date are written in one update. BevallasTorles resets the same two columns.
void Bevall(Database &db, const KotelezettsegOldal &oldal, const RowRef &row, QDate datum)
{
    update(
        db, oldal, row,
        {{QStringLiteral("bevallva"), QStringLiteral("I")}, {QStringLiteral("dat_bevall"), datum}});
}

void BevallasTorles(Database &db, const KotelezettsegOldal &oldal, const RowRef &row)
{
    update(db, oldal, row,
           {{QStringLiteral("bevallva"), QStringLiteral("N")},
            {QStringLiteral("dat_bevall"), QDate()}});
}

} // namespace kalmira
