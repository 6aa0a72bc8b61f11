// The books on a PostgreSQL server, where several workstations write at once:
// running numbers stay 1..N, a quarter is closed once, and text orders as
// the program's own Hungarian collation orders it. Runs only with the books
// on the test server (test_server_books_pg).
#include "foundation/database.h"
#include "foundation/hu_collation.h"
#include "ledgers/numbering.h"
#include "ledgers/quarter_closing.h"
#include "support/books_fixture.h"

#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <random>
#include <thread>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// What one workstation did in the concurrency run.
struct Writer
{
    int inserted = 0;
    int deleted = 0;
    QString failure;
};

constexpr int kEnough = 20;

// Writes income rows and deletes with renumbering on a connection of its own,
// as a user at another computer would: for the time given, and on a loaded
// machine longer (up to ten times), until it has written and deleted enough
// to show both at work.
void typeAndDelete(const BooksLocation &where, const QString &connection, unsigned seed,
                   std::chrono::steady_clock::duration time, std::latch &start, Writer &out)
{
    bool arrived = false;
    try {
        Database db(connection);
        db.open(where);
        std::mt19937 random(seed);
        arrived = true;
        start.arrive_and_wait();
        const auto begun = std::chrono::steady_clock::now();
        const auto busy = [&] {
            const auto spent = std::chrono::steady_clock::now() - begun;
            if (spent < time)
                return true;
            return spent < 10 * time && (out.inserted <= kEnough || out.deleted == 0);
        };
        while (busy()) {
            if (random() % 3 != 0) {
                Transaction transaction(db);
                const int number = KovetkezoBevetel(db);
                db.exec(u"INSERT INTO bevetel (bevetel, datum, leiras, osszeg, lezarva) "
                        u"VALUES (:n, '2006-05-02', :w, 1000, 'N')"_s,
                        {{u"n"_s, number}, {u"w"_s, connection}});
                transaction.commit();
                ++out.inserted;
                continue;
            }
            const int highest =
                db.scalar(u"SELECT COALESCE(MAX(bevetel), 0) FROM bevetel"_s).toInt();
            if (highest == 0)
                continue;
            const int number = 1 + int(random() % unsigned(highest));
            if (TorolEsSorszamoz(db, NumberedTable::bevetel(), number) == DeleteOutcome::Deleted)
                ++out.deleted;
        }
    } catch (const Error &error) {
        out.failure = error.text();
        if (!arrived)
            start.count_down(); // never leave the other writer waiting
    }
}

// Words whose Hungarian order differs from the order of their letters'
// codes: the digraphs cs, dz, dzs, gy, ly, ny, sz, ty, zs and their doubled
// forms, ö/ő and ü/ű, long vowels, letter case, digits and punctuation.
const QStringList kWords = {
    u"zsák"_s,   u"Csónak"_s, u"tyúk"_s,     u"asszony"_s, u"űr"_s,     u"cukor"_s,     u"Őz"_s,
    u"gyár"_s,   u"dzsem"_s,  u"lila"_s,     u"Árvíz"_s,   u"nyár"_s,   u"aszt"_s,      u"ÜTŐ"_s,
    u"dz"_s,     u"öreg"_s,   u"Gumi"_s,     u"kasza"_s,   u"lyuk"_s,   u"szép"_s,      u"kassza"_s,
    u"árvíz"_s,  u"oszlop"_s, u"zug"_s,      u"csak"_s,    u"sör"_s,    u"2006. évi"_s, u"tök"_s,
    u"meggy"_s,  u"megy"_s,   u"mennyi"_s,   u"menza"_s,   u"dió"_s,    u"utca"_s,      u"Éva"_s,
    u"nő"_s,     u"Úr"_s,     u"dzsungel"_s, u"edzés"_s,   u"eggyel"_s, u"hosszú"_s,    u"hoszt"_s,
    u"czukor"_s, u"Ödön"_s,   u"összeg"_s,   u"ötös"_s,    u"rozsda"_s, u"rózsa"_s,     u"rozs"_s,
    u"óra"_s,    u"üveg"_s,   u"Zsuzsa"_s,   u"Lyukas"_s,  u"Nyúl"_s,   u"Gyula"_s,     u"-alma"_s,
    u"+alma"_s,  u"_alma"_s,  u"1alma"_s,    u"alma"_s,
};

} // namespace

class TestServerBooks : public QObject, public test::BooksFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::onServer())
            QSKIP("These cases keep the books on a PostgreSQL server; the run "
                  "test_server_books_pg has them.");
    }
    void init() { openBooks(u"server"_s, QDate(2006, 7, 3)); }
    void cleanup() { closeBooks(); }

    void twoWorkstationsKeepTheNumbersConsecutive()
    {
        const BooksLocation where = db->where();
        const std::chrono::steady_clock::duration time = std::chrono::seconds(3);
        std::latch start(2);
        Writer first, second;
        std::thread a(typeAndDelete, where, u"gep1"_s, 1u, time, std::ref(start), std::ref(first));
        std::thread b(typeAndDelete, where, u"gep2"_s, 2u, time, std::ref(start), std::ref(second));
        a.join();
        b.join();
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        QVERIFY2(second.failure.isEmpty(), qPrintable(second.failure));
        // Both really wrote, and into each other's numbers.
        QVERIFY(first.inserted > kEnough && second.inserted > kEnough);
        QVERIFY(first.deleted > 0 && second.deleted > 0);

        const int expected = first.inserted + second.inserted - first.deleted - second.deleted;
        QList<int> numbers;
        QSqlQuery query = db->exec(u"SELECT bevetel FROM bevetel ORDER BY bevetel"_s);
        while (query.next())
            numbers << query.value(0).toInt();
        QCOMPARE(numbers.size(), expected);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i), i + 1);
    }

    void aQuarterIsClosedOnce()
    {
        db->exec(u"INSERT INTO bevetel (bevetel, negyedev, osszeg, novelo, csokkento, lezarva) "
                 u"VALUES (1, '20062', 100000, 0, 0, 'N'), (2, '20062', 50000, 0, 0, 'N')"_s);
        const int eva = db->scalar(u"SELECT eva FROM beallit"_s).toInt();
        const BooksLocation where = db->where();
        std::latch start(2);
        std::atomic<int> closed{0}, refused{0};
        QString failures;
        std::mutex failuresGuard;
        const auto close = [&](const QString &connection) {
            bool arrived = false;
            try {
                Database other(connection);
                other.open(where);
                arrived = true;
                start.arrive_and_wait();
                const ZarasEredmeny result =
                    NegyedevZarasa(other, u"20062"_s, eva, 15, QDate(2006, 7, 3));
                if (result)
                    ++closed;
                else if (result.akadaly == ZarasAkadaly::MarLezarva)
                    ++refused;
            } catch (const Error &error) {
                if (!arrived)
                    start.count_down();
                const std::lock_guard lock(failuresGuard);
                failures += error.text();
            }
        };
        std::thread a(close, u"gep1"_s);
        std::thread b(close, u"gep2"_s);
        a.join();
        b.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
        QCOMPARE(closed.load(), 1);
        QCOMPARE(refused.load(), 1);
        QCOMPARE(db->scalar(u"SELECT COUNT(*) FROM zaras WHERE negyedev = '20062'"_s).toInt(), 1);
        QCOMPARE(
            db->scalar(u"SELECT COUNT(*) FROM ado WHERE adotip = :t"_s, {{u"t"_s, eva}}).toInt(),
            1);
        QCOMPARE(
            db->scalar(u"SELECT adoalap FROM ado WHERE adotip = :t"_s, {{u"t"_s, eva}}).toDouble(),
            150000.0);
    }

    // The period and quarter codes are compared exactly: their indexes keep
    // the plain order and carry the key, so a period's rows come in number
    // order straight from the index.
    void codeIndexesKeepThePlainOrder_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("columns");
        QTest::newRow("income period")
            << u"bevetel_idx_idoszak"_s << u"(idoszak NULLS FIRST, bevetel)"_s;
        QTest::newRow("income quarter")
            << u"bevetel_idx_negyedev"_s << u"(negyedev NULLS FIRST, bevetel)"_s;
        QTest::newRow("expense period")
            << u"kiadas_idx_idoszak"_s << u"(idoszak NULLS FIRST, kiadas)"_s;
    }
    void codeIndexesKeepThePlainOrder()
    {
        QFETCH(QString, index);
        QFETCH(QString, columns);
        const QString definition =
            db->scalar(u"SELECT indexdef FROM pg_indexes WHERE indexname = :i"_s, {{u"i"_s, index}})
                .toString();
        QVERIFY2(definition.contains(columns), qPrintable(definition));
        QVERIFY2(!definition.contains(u"hu_ci"_s, Qt::CaseInsensitive), qPrintable(definition));
    }

    // The server compiles nothing without running it: the words judge, and
    // anything but a plain query counts as writing.
    void mayWrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("writes");
        QTest::newRow("query") << u"SELECT leiras FROM bevetel WHERE leiras = 'INSERT'"_s << false;
        QTest::newRow("comment first") << u"-- lista\n(SELECT 1)"_s << false;
        QTest::newRow("values") << u"VALUES (1), (2);"_s << false;
        QTest::newRow("insert") << u"INSERT INTO bevetel (bevetel) VALUES (1)"_s << true;
        QTest::newRow("returning") << u"DELETE FROM bevetel RETURNING bevetel"_s << true;
        QTest::newRow("with") << u"WITH d AS (DELETE FROM bevetel RETURNING *) SELECT * FROM d"_s
                              << true;
        QTest::newRow("with of queries")
            << u"WITH t AS (SELECT COUNT(*) AS db FROM bevetel) SELECT db FROM t"_s << false;
        QTest::newRow("with, then update")
            << u"WITH t AS (SELECT 1) UPDATE bevetel SET osszeg = 0"_s << true;
        QTest::newRow("select into") << u"SELECT * INTO masolat FROM bevetel"_s << true;
        QTest::newRow("row lock") << u"SELECT * FROM bevetel FOR UPDATE"_s << true;
        QTest::newRow("sequence") << u"SELECT nextval('bevetel_rowid_seq')"_s << true;
        QTest::newRow("second statement") << u"SELECT 1; DROP TABLE bevetel"_s << true;
        QTest::newRow("dollar quoted") << u"SELECT $$x$$"_s << true;
        QTest::newRow("explain analyze") << u"EXPLAIN ANALYZE DELETE FROM bevetel"_s << true;
    }
    void mayWrite()
    {
        QFETCH(QString, sql);
        QFETCH(bool, writes);
        QCOMPARE(db->mayWrite(sql), writes);
    }

    // The server's ICU collation against the program's HU_CI, word by word:
    // every pair they order alike, except the pairs named here. Before the
    // letters HU_CI orders characters by their codes ("+" < "-" < digits <
    // "_"), while ICU puts punctuation before symbols before digits ("_" <
    // "-" < "+" < digits).
    void ordersAsHuCi()
    {
        Transaction transaction(*db);
        for (int i = 0; i < kWords.size(); ++i)
            db->exec(u"INSERT INTO bevetel (bevetel, datum, leiras, osszeg, lezarva) "
                     u"VALUES (:n, '2006-05-02', :w, 1, 'N')"_s,
                     {{u"n"_s, i + 1}, {u"w"_s, kWords.at(i)}});
        transaction.commit();

        QStringList server;
        QSqlQuery query = db->exec(u"SELECT leiras FROM bevetel ORDER BY leiras COLLATE HU_CI, "
                                   u"bevetel"_s);
        while (query.next())
            server << query.value(0).toString();
        QCOMPARE(server.size(), kWords.size());

        QStringList disagreements;
        for (int i = 0; i < server.size(); ++i)
            for (int j = i + 1; j < server.size(); ++j)
                if (huCompare(server.at(i), server.at(j)) > 0)
                    disagreements << server.at(i) + u" < "_s + server.at(j);
        disagreements.sort();
        const QStringList known = {u"-alma < +alma"_s, u"_alma < +alma"_s, u"_alma < -alma"_s,
                                   u"_alma < 1alma"_s, u"_alma < 2006. évi"_s};
        QVERIFY2(disagreements == known, qPrintable(disagreements.join(u", "_s)));

        // Letter case and long vowels tie on both sides: "Árvíz" and "árvíz"
        // come in the order they were typed.
        QVERIFY(server.indexOf(u"Árvíz"_s) + 1 == server.indexOf(u"árvíz"_s));
    }
};

QTEST_GUILESS_MAIN(TestServerBooks)
#include "test_server_books.moc"
