#include "foundation/database.h"
#include "ledgers/bevetel_sor.h"
#include "ledgers/kiadas_sor.h"
#include "ledgers/numbering.h"
#include "ledgers/obligations.h"
#include "ledgers/type_catalogue.h"
#include "support/books_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace kalmira;
using namespace Qt::StringLiterals;

// Two programs on one data folder: A reads row 2, B deletes row 1 with the
// renumbering (so A's row is number 1 now and another row is number 2), and
// A then writes what it read. A must be refused with the Hungarian text and
// every row must be as B left it. With no deletion in between the same
// command goes through, so a refusal is never the command's only outcome.
class TestStaleRows : public QObject, test::BooksFixture
{
    Q_OBJECT

    std::unique_ptr<Database> other; // program B on the same file

    // Every row of the table, field by field, in key order.
    QStringList rows(const QString &table, const QString &order)
    {
        QSqlQuery q = other->exec(u"SELECT * FROM %1 ORDER BY %2"_s.arg(table, order));
        QStringList all;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.isNull(i) ? u"NULL"_s : q.value(i).toString());
            all << fields.join(u'|');
        }
        return all;
    }

private Q_SLOTS:
    void init()
    {
        openBooks(u"a"_s);
        other = std::make_unique<Database>(u"b"_s);
        other->open(env->books());
        for (int n = 1; n <= 3; ++n) {
            const QVariantMap row{{u"n"_s, n},
                                  {u"d"_s, u"2006-05-%1"_s.arg(n, 2, 10, QChar(u'0'))},
                                  {u"o"_s, n * 1000.0},
                                  {u"m"_s, u"sor %1"_s.arg(n)}};
            db->exec(u"INSERT INTO bevetel (bevetel, idoszak, negyedev, datum, osszeg, lezarva,"
                     " megjegyzes, fizetve) VALUES (:n, '200605', '20062', :d, :o, 'N', :m, 'I')"_s,
                     row);
            db->exec(u"INSERT INTO kiadas (kiadas, idoszak, negyedev, datum, osszeg, lezarva,"
                     " megjegyzes) VALUES (:n, '200605', '20062', :d, :o, 'N', :m)"_s,
                     row);
            db->exec(u"INSERT INTO ado (adotip, sorszam, dat_esedekes, idoszak, fizetendo,"
                     " kifizetve, bevallva, ft_fizetve, ft_hatralek)"
                     " VALUES (1, :n, :d, '200605', :o, 'N', 'N', 0, 0)"_s,
                     row);
        }
    }
    void cleanup()
    {
        other.reset();
        closeBooks();
    }

    void aStaleRowIsNeverWritten_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("stale");
        for (const char *command :
             {"income row", "expense row", "tax row", "payment", "payment undone", "declaration",
              "declaration undone", "delete with renumbering"}) {
            QTest::addRow("%s, row moved meanwhile", command)
                << QString::fromLatin1(command) << true;
            QTest::addRow("%s, nothing in between", command)
                << QString::fromLatin1(command) << false;
        }
    }
    void aStaleRowIsNeverWritten()
    {
        QFETCH(QString, command);
        QFETCH(bool, stale);
        const KotelezettsegOldal &ado = KotelezettsegOldal::ado();
        const bool ledger = command.startsWith(u"income") || command.startsWith(u"expense");
        const QString table = command.startsWith(u"income")    ? u"bevetel"_s
                              : command.startsWith(u"expense") ? u"kiadas"_s
                                                               : u"ado"_s;
        const QString number = ledger ? table : u"sorszam"_s;
        NumberedTable numbered = table == u"bevetel"_s  ? NumberedTable::bevetel()
                                 : table == u"kiadas"_s ? NumberedTable::kiadas()
                                                        : NumberedTable::obligation(ado, 1);
        if (command.startsWith(u"delete"))
            numbered = NumberedTable::bevetel();

        // A reads row 2 as its window shows it.
        std::optional<BevetelSor> income = LoadBevetel(*db, 2);
        std::optional<KiadasSor> expense = LoadKiadas(*db, 2);
        std::optional<Kotelezettseg> tax = KotelezettsegOlvas(*db, ado, 1, 2);
        QVERIFY(income && expense && tax);
        if (command.endsWith(u"undone")) { // the step to undo was done before A read the row
            command.startsWith(u"payment") ? Megfizet(*db, ado, tax->ref, QDate(2006, 5, 2), 5)
                                           : Bevall(*db, ado, tax->ref, QDate(2006, 5, 2));
            tax = KotelezettsegOlvas(*db, ado, 1, 2);
        }
        if (stale)
            QCOMPARE(TorolEsSorszamoz(*other, numbered, 1), DeleteOutcome::Deleted);
        const QString order = ledger || command.startsWith(u"delete")
                                  ? (command.startsWith(u"delete") ? u"bevetel"_s : number)
                                  : u"adotip, sorszam"_s;
        const QString shownTable = command.startsWith(u"delete") ? u"bevetel"_s : table;
        const QStringList asBLeftThem = rows(shownTable, order);

        // A writes what it read.
        const auto write = [&] {
            if (command == u"income row") {
                income->megjegyzes = u"A javította"_s;
                PostBevetel(*db, *income, income->datum, income->datum, 15);
            } else if (command == u"expense row") {
                expense->megjegyzes = u"A javította"_s;
                PostKiadas(*db, *expense, false, expense->datum);
            } else if (command == u"tax row") {
                tax->fizetendo = 99;
                KotelezettsegMentes(*db, ado, *tax, false);
            } else if (command == u"payment") {
                Megfizet(*db, ado, tax->ref, QDate(2006, 6, 1), 2000);
            } else if (command == u"payment undone") {
                FizetesTorles(*db, ado, tax->ref);
            } else if (command == u"declaration") {
                Bevall(*db, ado, tax->ref, QDate(2006, 6, 1));
            } else if (command == u"declaration undone") {
                BevallasTorles(*db, ado, tax->ref);
            }
        };
        if (command.startsWith(u"delete")) {
            QCOMPARE(TorolEsSorszamoz(*db, numbered, income->ref),
                     stale ? DeleteOutcome::Missing : DeleteOutcome::Deleted);
        } else if (stale) {
            try {
                write();
                QFAIL("the stale row was written");
            } catch (const Error &error) {
                QCOMPARE(
                    error.text(),
                    u"A(z) 2. sort időközben egy másik felhasználó módosította vagy törölte."_s);
            }
        } else {
            write();
        }
        const QStringList after = rows(shownTable, order);
        if (stale)
            QCOMPARE(after, asBLeftThem);
        else
            QVERIFY(after != asBLeftThem); // A's command did change the books
    }

    // A opens a new row under number 4; B stores its own row 4 first. A's OK
    // would fail on the taken number on every try: it stores under 5 instead
    // and says so in the row, and B's row stays as B wrote it.
    void aNumberTakenMeanwhileGivesTheNextFree_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("income") << u"bevetel"_s;
        QTest::newRow("expense") << u"kiadas"_s;
        QTest::newRow("tax") << u"ado"_s;
    }
    void aNumberTakenMeanwhileGivesTheNextFree()
    {
        QFETCH(QString, table);
        const KotelezettsegOldal &ado = KotelezettsegOldal::ado();
        const QDate day(2006, 5, 20);
        int stored = 0;
        if (table == u"bevetel"_s) {
            BevetelSor mine = UjBevetel(*db), theirs = UjBevetel(*other);
            QCOMPARE(mine.bevetel, 4);
            theirs.megjegyzes = u"B"_s;
            PostBevetel(*other, theirs, std::nullopt, day, 15);
            mine.megjegyzes = u"A"_s;
            PostBevetel(*db, mine, std::nullopt, day, 15);
            stored = mine.bevetel;
        } else if (table == u"kiadas"_s) {
            KiadasSor mine = UjKiadas(*db), theirs = UjKiadas(*other);
            theirs.megjegyzes = u"B"_s;
            PostKiadas(*other, theirs, true, day);
            mine.megjegyzes = u"A"_s;
            PostKiadas(*db, mine, true, day);
            stored = mine.kiadas;
        } else {
            Kotelezettseg mine = UjKotelezettseg(*db, ado, 1, day);
            Kotelezettseg theirs = UjKotelezettseg(*other, ado, 1, day);
            theirs.fizetendo = 1;
            KotelezettsegMentes(*other, ado, theirs, true);
            mine.fizetendo = 2;
            KotelezettsegMentes(*db, ado, mine, true);
            stored = mine.sorszam;
        }
        QCOMPARE(stored, 5);
        const bool ledger = table != u"ado"_s;
        const QString number = ledger ? table : u"sorszam"_s;
        const QString mark = ledger ? u"megjegyzes"_s : u"fizetendo"_s;
        QSqlQuery q =
            other->exec(u"SELECT %1, %2 FROM %3 WHERE %1>3 ORDER BY %1"_s.arg(number, mark, table));
        QStringList newRows;
        while (q.next())
            newRows << q.value(0).toString() + u':' + q.value(1).toString();
        QCOMPARE(newRows,
                 ledger ? (QStringList{u"4:B"_s, u"5:A"_s}) : (QStringList{u"4:1"_s, u"5:2"_s}));
    }

    // A row another program replaced or changed after A read it keeps what
    // that program wrote: SQLite gives a new last row the identity of the
    // last row deleted, and a changed row must not get A's older values.
    void aRowReplacedOrChangedMeanwhileKeepsItsNewValues_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("last row deleted and a new one entered") << 3 << true;
        QTest::newRow("row changed") << 2 << false;
    }
    void aRowReplacedOrChangedMeanwhileKeepsItsNewValues()
    {
        QFETCH(int, number);
        QFETCH(bool, replaced);
        std::optional<BevetelSor> seenByA = LoadBevetel(*db, number);
        QVERIFY(seenByA);
        if (replaced) {
            QCOMPARE(TorolEsSorszamoz(*other, NumberedTable::bevetel(), number),
                     DeleteOutcome::Deleted);
            BevetelSor fresh = UjBevetel(*other);
            QCOMPARE(fresh.bevetel, number);
            fresh.megjegyzes = u"B új sora"_s;
            PostBevetel(*other, fresh, std::nullopt, fresh.datum, 15);
            // SQLite hands the new row the deleted one's rowid; a server
            // never reuses an identity, and the row must be refused all the same.
            if (test::onServer())
                QVERIFY(LoadBevetel(*other, number)->ref.id != seenByA->ref.id);
            else
                QCOMPARE(LoadBevetel(*other, number)->ref.id, seenByA->ref.id);
        } else {
            std::optional<BevetelSor> seenByB = LoadBevetel(*other, number);
            seenByB->megjegyzes = u"B javította"_s;
            PostBevetel(*other, *seenByB, seenByB->datum, seenByB->datum, 15);
        }
        const QStringList asBLeftThem = rows(u"bevetel"_s, u"bevetel"_s);

        seenByA->megjegyzes = u"A javította"_s;
        QVERIFY_THROWS_EXCEPTION(Error,
                                 PostBevetel(*db, *seenByA, seenByA->datum, seenByA->datum, 15));
        QCOMPARE(rows(u"bevetel"_s, u"bevetel"_s), asBLeftThem);
        // Read again, the row takes A's change.
        std::optional<BevetelSor> again = LoadBevetel(*db, number);
        again->megjegyzes = u"A javította"_s;
        PostBevetel(*db, *again, again->datum, again->datum, 15);
        QCOMPARE(LoadBevetel(*other, number)->megjegyzes, u"A javította"_s);
    }

    void aTypeDeletedMeanwhileIsNotWrittenAgain()
    {
        const KotelezettsegOldal &ado = KotelezettsegOldal::ado();
        Tipus tipus{{}, -1, u"Helyi adó"_s, 2.0, 0.0, 0.0, u"N"_s};
        TipusMentes(*db, ado, tipus);
        Tipus read = *TipusOlvas(*db, ado, tipus.kulcs);
        TipusTorles(*other, ado, TipusOlvas(*other, ado, tipus.kulcs)->ref);
        read.mertek = 3.0;
        QVERIFY_THROWS_EXCEPTION(Error, TipusMentes(*db, ado, read));
        QVERIFY_THROWS_EXCEPTION(Error, TipusTorles(*db, ado, read.ref));
        QVERIFY(!TipusOlvas(*other, ado, tipus.kulcs));
    }
};

QTEST_GUILESS_MAIN(TestStaleRows)
#include "test_stale_rows.moc"
