/*
 * Fills the books' four ledgers (bevetel, kiadas, ado, jarulek) and the zaras list of closed
 * quarters with generated rows for benchmarking, either in an open database or in a new one
 * created in an empty folder. fillSampleData drives the run: it enlarges the page cache, opens one
 * transaction, drops the ledgers' secondary indexes, calls the fill functions in a fixed order,
 * rebuilds the indexes from the schema and commits. Every fill draws from one seeded Random and
 * spreads its rows over kSpanDays days from firstDay through dayOf. With the same standard
 * library, a given SampleSize yields the same rows on each run. firstOpenQuarter decides which
 * rows are marked closed and which quarters zaras lists.
 */
#include "sample_data_lib.h"

#include "foundation/codes.h"
#include "foundation/database.h"
#include "foundation/schema.h"

#include <QDir>
#include <QFileInfo>

#include <random>

namespace kalmira::bench {
namespace {

// Ten years of business, so that period and quarter codes vary as in real books.
constexpr qint64 kSpanDays = 3652;

const char *const kIncomeTexts[] = {
    "Árvíztűrő tükörfúrógép javítása",
    "árvíztűrő tükörfúrógép javítása",
    "Csempézés",
    "Számítógép-szerviz",
    "Könyvelési díj",
    "Ügyfélszolgálati munka",
    "Őrzés-védelem",
    "Szoftverfejlesztés",
    "Tanácsadás",
    "Fordítás angolról magyarra",
    "Zsírtalanítás",
    "Cserépkályha építése",
    "Kertészeti munkák",
    "Útépítés alvállalkozóként",
};
const char *const kExpenseTexts[] = {
    "Irodaszer",   "Üzemanyag",     "Telefonszámla", "Internet-előfizetés",
    "Bérleti díj", "Könyvelő díja", "Szakkönyv",     "Csavarok, szerszámok",
    "Áramdíj",     "Gázdíj",
};
// Four of the nine entries are empty, so about four rows in nine get no note.
const char *const kNotes[] = {
    "", "", "", "", "átutalással", "készpénz", "részletfizetés", "Sürgős", "sürgős"};

// One engine feeds every fill in turn, so the rows depend on the order of draws: adding, removing
// or reordering a call changes every row generated after it.
class Random
{
public:
    explicit Random(quint32 seed) : m_engine(seed) {}
    int between(int low, int high)
    {
        // Both bounds are included; between(0, 2) returns 0, 1 or 2.
        return std::uniform_int_distribution<int>(low, high)(m_engine);
    }
    // chance(10) is true for draws 1 to 10 out of 1 to 100, so one time in ten.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <size_t N> QString pick(const char *const (&texts)[N])
    {
        // Each text is equally likely; N comes from the array's type, so an added entry takes part
        // without any count to update.
        return QString::fromUtf8(texts[between(0, int(N) - 1)]);
    }
    // A forint amount rounded to tens.
    double amount(int low, int high) { return between(low / 10, high / 10) * 10.0; }

private:
    // The engine's sequence for a seed is fixed by the standard, but the distribution's mapping of
    // it may differ between standard libraries.
    std::mt19937 m_engine;
};

QDate dayOf(const SampleSize &size, qint64 row, qint64 rows)
{
    // Rows are spread evenly with integer arithmetic: with 1000 rows, row 500 lands 500 * 3652 /
    // 1000 = 1826 days after firstDay. The rows <= 1 case puts a single row on firstDay and avoids
    // dividing by zero.
    return size.firstDay.addDays(rows <= 1 ? 0 : row * kSpanDays / rows);
}

qint64 highest(Database &db, const QString &sql)
{
    // When the query yields no number, toLongLong gives 0, so numbering starts at 1.
    return db.scalar(sql).toLongLong();
}

// The first quarter still open: every quarter before the one of the row at
// nine tenths of the income is closed, as in books kept for years.
QString firstOpenQuarter(const SampleSize &size)
{
    // With no income rows, firstDay's own quarter is open and no quarter comes before it, so
    // nothing is closed.
    if (size.income <= 0)
        return negyedevOf(size.firstDay);
    // With 1000 income rows, row 900 falls 900 * 3652 / 1000 = 3286 days after firstDay, and that
    // day's quarter is the first one open.
    return negyedevOf(dayOf(size, size.income * 9 / 10, size.income));
}

void fillIncome(Database &db, const SampleSize &size, Random &random)
{
    // Computed once, before the loop, from the income row count; fillExpense and
    // fillClosedQuarters compute it the same way, so all three agree on the boundary.
    const QString open = firstOpenQuarter(size);
    // New rows continue after any existing ones, so filling an already-filled database does not
    // collide on the key.
    const qint64 first = highest(db, QStringLiteral("SELECT MAX(bevetel) FROM bevetel")) + 1;
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, bizonylat, leiras, osszeg, novelo,"
        " csokkento, adoalap, adoeloleg, lezarva, megjegyzes, fizetve) VALUES (:bevetel, :idoszak,"
        " :negyedev, :datum, :bizonylat, :leiras, :osszeg, :novelo, :csokkento, :adoalap,"
        " :adoeloleg, :lezarva, :megjegyzes, :fizetve)"));
    for (qint64 i = 0; i < size.income; ++i) {
        const QDate day = dayOf(size, i, size.income);
        // amount(1000, 500000) draws between(100, 50000) and multiplies by ten, so sums run from
        // 1000 to 500000 in steps of ten.
        const double osszeg = random.amount(1000, 500000);
        const double novelo = random.chance(10) ? random.amount(100, 20000) : 0;
        const double csokkento = random.chance(10) ? random.amount(100, 20000) : 0;
        // The tax base is the sum plus the increase minus the decrease, e.g. 200000 + 5000 - 0 =
        // 205000.
        const double adoalap = osszeg + novelo - csokkento;
        insert.bindValue(QStringLiteral(":bevetel"), first + i);
        insert.bindValue(QStringLiteral(":idoszak"), idoszakOf(day));
        insert.bindValue(QStringLiteral(":negyedev"), negyedevOf(day));
        insert.bindValue(QStringLiteral(":datum"), schema::storedDate(day));
        insert.bindValue(
            QStringLiteral(":bizonylat"),
            QStringLiteral("SZ-%1/%2").arg(day.year()).arg(first + i, 7, 10, QLatin1Char('0')));
        insert.bindValue(QStringLiteral(":leiras"), random.pick(kIncomeTexts));
        insert.bindValue(QStringLiteral(":osszeg"), osszeg);
        insert.bindValue(QStringLiteral(":novelo"), novelo);
        insert.bindValue(QStringLiteral(":csokkento"), csokkento);
        insert.bindValue(QStringLiteral(":adoalap"), adoalap);
        // The advance is 15 percent of the base: 205000 gives 30750.
        insert.bindValue(QStringLiteral(":adoeloleg"), adoalap * 0.15);
        insert.bindValue(QStringLiteral(":lezarva"),
                         negyedevOf(day) < open ? QStringLiteral("I") : QStringLiteral("N"));
        insert.bindValue(QStringLiteral(":megjegyzes"), random.pick(kNotes));
        insert.bindValue(QStringLiteral(":fizetve"),
                         random.chance(95) ? QStringLiteral("I") : QStringLiteral("N"));
        db.execPrepared(insert);
    }
}

void fillExpense(Database &db, const SampleSize &size, Random &random)
{
    const QString open = firstOpenQuarter(size);
    // Expense numbering continues separately from income, from the highest existing kiadas.
    const qint64 first = highest(db, QStringLiteral("SELECT MAX(kiadas) FROM kiadas")) + 1;
    QSqlQuery insert = db.prepare(QStringLiteral(
        "INSERT INTO kiadas (kiadas, idoszak, negyedev, datum, bizonylat, leiras, osszeg, lezarva,"
        " megjegyzes) VALUES (:kiadas, :idoszak, :negyedev, :datum, :bizonylat, :leiras, :osszeg,"
        " :lezarva, :megjegyzes)"));
    for (qint64 i = 0; i < size.expense; ++i) {
        const QDate day = dayOf(size, i, size.expense);
        insert.bindValue(QStringLiteral(":kiadas"), first + i);
        insert.bindValue(QStringLiteral(":idoszak"), idoszakOf(day));
        insert.bindValue(QStringLiteral(":negyedev"), negyedevOf(day));
        insert.bindValue(QStringLiteral(":datum"), schema::storedDate(day));
        // Unlike the income voucher, the expense voucher carries no year: number 42 gives
        // K-0000042.
        insert.bindValue(QStringLiteral(":bizonylat"),
                         QStringLiteral("K-%1").arg(first + i, 7, 10, QLatin1Char('0')));
        insert.bindValue(QStringLiteral(":leiras"), random.pick(kExpenseTexts));
        insert.bindValue(QStringLiteral(":osszeg"), random.amount(500, 200000));
        insert.bindValue(QStringLiteral(":lezarva"),
                         negyedevOf(day) < open ? QStringLiteral("I") : QStringLiteral("N"));
        insert.bindValue(QStringLiteral(":megjegyzes"), random.pick(kNotes));
        db.execPrepared(insert);
    }
}

// Obligation rows (ado or jarulek), spread round-robin over the catalogue's types.
void fillObligations(Database &db, const QString &table, const QString &typeTable, qint64 rows,
                     const SampleSize &size, Random &random)
{
    // Returning before the catalogue is read means an empty catalogue only throws when rows are
    // actually asked for.
    if (rows <= 0)
        return;
    QList<qint64> types;
    QList<double> rates;
    QSqlQuery typeQuery =
        db.exec(QStringLiteral("SELECT %1, mertek FROM %1 ORDER BY %1").arg(typeTable));
    while (typeQuery.next()) {
        types << typeQuery.value(0).toLongLong();
        rates << typeQuery.value(1).toDouble();
    }
    if (types.isEmpty())
        throw Error(QStringLiteral("A(z) %1 katalógus üres.").arg(typeTable));
    QList<qint64> next;
    // Each type keeps its own sequence of sorszam values, starting after that type's highest
    // existing one.
    for (qint64 type : types)
        next << highest(db, QStringLiteral("SELECT MAX(sorszam) FROM %1 WHERE %2=%3")
                                .arg(table, typeTable)
                                .arg(type)) +
                    1;

    QSqlQuery insert = db.prepare(
        QStringLiteral(
            "INSERT INTO %1 (%2, sorszam, dat_esedekes, idoszak, adoalap, mertek, csokkento, "
            "fizetendo,"
            " dat_kifizet, dat_bevall, kifizetve, bevallva, novelo, ft_fizetve, ft_hatralek) VALUES"
            " (:tipus, :sorszam, :esedekes, :idoszak, :adoalap, :mertek, 0, :fizetendo, :kifizet,"
            " :bevall, :kifizetve, :bevallva, 0, :fizetve, :hatralek)")
            .arg(table, typeTable));
    for (qint64 i = 0; i < rows; ++i) {
        // Types are taken in turn: with three types, rows 0, 3, 6 get the first, and row 4 gets
        // the second.
        const int t = int(i % types.size());
        const QDate month = dayOf(size, i, rows);
        // Due on the 12th of the month after the row's day: a row dated 2004-03-20 is due
        // 2004-04-12.
        const QDate due = QDate(month.year(), month.month(), 12).addMonths(1);
        const double base = random.amount(10000, 2000000);
        // The catalogue's rate is a percentage: a base of 100000 at rate 15 gives 15000 payable.
        const double payable = base * rates[t] / 100.0;
        const bool paid = random.chance(90);
        const bool declared = random.chance(90);
        insert.bindValue(QStringLiteral(":tipus"), types[t]);
        insert.bindValue(QStringLiteral(":sorszam"), next[t]++);
        insert.bindValue(QStringLiteral(":esedekes"), schema::storedDate(due));
        insert.bindValue(QStringLiteral(":idoszak"), idoszakOf(month));
        insert.bindValue(QStringLiteral(":adoalap"), base);
        insert.bindValue(QStringLiteral(":mertek"), rates[t]);
        insert.bindValue(QStringLiteral(":fizetendo"), payable);
        // An unpaid obligation binds a null date, and likewise an undeclared one below.
        insert.bindValue(QStringLiteral(":kifizet"), paid ? schema::storedDate(due) : QVariant());
        insert.bindValue(QStringLiteral(":bevall"),
                         declared ? schema::storedDate(due) : QVariant());
        insert.bindValue(QStringLiteral(":kifizetve"),
                         paid ? QStringLiteral("I") : QStringLiteral("N"));
        insert.bindValue(QStringLiteral(":bevallva"),
                         declared ? QStringLiteral("I") : QStringLiteral("N"));
        insert.bindValue(QStringLiteral(":fizetve"), paid ? payable : 0.0);
        // A paid row has the whole amount paid and nothing outstanding; an unpaid one the reverse,
        // so the two always sum to the payable amount.
        insert.bindValue(QStringLiteral(":hatralek"), paid ? 0.0 : payable);
        db.execPrepared(insert);
    }
}

// The closed quarters of the ledgers, from the first day on.
void fillClosedQuarters(Database &db, const SampleSize &size)
{
    const QString open = firstOpenQuarter(size);
    // OR IGNORE lets a quarter already listed in zaras pass without an error.
    QSqlQuery insert =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO zaras (negyedev) VALUES (:negyedev)"));
    // Stepping three months from firstDay visits each quarter once, stopping at the first open
    // one.
    for (QDate day = size.firstDay; negyedevOf(day) < open; day = day.addMonths(3)) {
        insert.bindValue(QStringLiteral(":negyedev"), negyedevOf(day));
        db.execPrepared(insert);
    }
}

} // namespace

// Exposes the same boundary the fills use, so callers can check which rows came out closed.
QString firstOpenNegyedev(const SampleSize &size)
{
    return firstOpenQuarter(size);
}

void fillSampleData(Database &db, const SampleSize &size)
{
    // Every fill below shares this one generator; see the note on the call order.
    Random random(size.seed);
    // A million rows touch every page of thirteen indexes: held in memory
    // until the one commit, they are written once instead of again and again.
    db.exec(QStringLiteral("PRAGMA cache_size=-1048576"));
    Transaction transaction(db);
    // The ledgers' secondary indexes are built once from the rows, which
    // sorts each of them once instead of inserting a million times into it.
    const QStringList ledgers{QStringLiteral("bevetel"), QStringLiteral("kiadas"),
                              QStringLiteral("ado"), QStringLiteral("jarulek")};
    for (const QString &ledger : ledgers)
        for (const QString &index : db.secondaryIndexNames(ledger))
            db.dropIndex(index);
    // Fill order is part of the result, since each fill consumes draws from the same generator.
    fillIncome(db, size, random);
    fillExpense(db, size, random);
    fillObligations(db, QStringLiteral("ado"), QStringLiteral("adotip"), size.tax, size, random);
    fillObligations(db, QStringLiteral("jarulek"), QStringLiteral("jarulektip"), size.contribution,
                    size, random);
    fillClosedQuarters(db, size);
    // Indexes are recreated from the schema's description rather than from the names dropped
    // above.
    for (const QString &ledger : ledgers) {
        const schema::Table &table = schema::table(ledger);
        for (const schema::Index &index : table.indexes)
            db.exec(db.createIndexSql(table, index));
    }
    // Everything from the index drops to the rebuilt indexes becomes visible in this one commit.
    transaction.commit();
    // Negative cache sizes are in KiB: the earlier -1048576 asked for about 1 GiB, and -2000 is
    // SQLite's default of about 2 MB.
    db.exec(QStringLiteral("PRAGMA cache_size=-2000"));
}

void createSampleDatabase(const QString &folder, const SampleSize &size)
{
    // Refuses a folder that already holds the database file, so an existing installation is never
    // filled over.
    if (QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(Database::FileName))))
        throw Error(QStringLiteral("Ebben a mappában már van adatbázis: %1").arg(folder));
    Database db(QStringLiteral("SampleData"));
    // Missing::Create makes the new database, which fillSampleData then fills before the close.
    db.open(folder, Database::Missing::Create);
    fillSampleData(db, size);
    db.close();
}

} // namespace kalmira::bench
