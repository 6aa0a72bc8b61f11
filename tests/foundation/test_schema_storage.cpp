/*
 * Tests how Database builds and runs the books on SQLite. It covers the tables, fields and indexes
 * a new database gets from the schema, the keys it enforces and the first-start rows. It also
 * covers numbering queries on empty tables, the HU_CI collation and the orderings an index serves,
 * stored-date reading and display, transaction rollback and the connection settings. Each slot
 * makes its own TestEnv folder and opens a Database there, so no test sees another's rows. The
 * helpers column and queryPlan run a statement and flatten its result into text for comparison.
 */
#include "foundation/database.h"
#include "foundation/display_format.h"
#include "foundation/new_database.h"
#include "foundation/password_hash.h"
#include "foundation/schema.h"
#include "support/test_env.h"

#include <QSqlRecord>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

class TestSchemaStorage : public QObject
{
    Q_OBJECT

    QStringList column(Database &db, const QString &sql)
    {
        // Reads the first column of each row as text; a NULL comes back as an empty string, so
        // callers cannot tell it from ''.
        QStringList values;
        QSqlQuery query = db.exec(sql);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    // The "detail" texts of SQLite's query plan.
    QString queryPlan(Database &db, const QString &sql)
    {
        QStringList details;
        // Column 3 of EXPLAIN QUERY PLAN's output is the detail text. The steps are joined with
        // spaces so that one contains() covers them all.
        QSqlQuery query = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (query.next())
            details << query.value(3).toString();
        return details.join(QLatin1Char(' '));
    }

private slots:
    void newDatabaseHasEveryTableFieldAndIndex()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        db.open(env.dataFolder(), Database::Missing::Create);

        // Ten tables in all.
        QCOMPARE(db.tableNames().size(), 10);
        int indexCount = 0;
        int codeIndexCount = 0;
        for (const schema::Table &table : schema::tables()) {
            QStringList expectedFields;
            for (const schema::Field &field : table.fields)
                expectedFields << field.name;
            QCOMPARE(
                column(db, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid")
                               .arg(table.name)),
                expectedFields);

            QStringList expectedIndexes;
            for (const schema::Index &index : table.indexes)
                expectedIndexes << schema::storedIndexName(table, index);
            // sql IS NOT NULL leaves out the indexes SQLite makes by itself for primary keys and
            // unique constraints. rowid follows creation order, so indexes must be created in the
            // order the schema lists them.
            const QStringList stored = column(
                db, QStringLiteral(
                        "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='%1' "
                        "AND sql IS NOT NULL ORDER BY rowid")
                        .arg(table.name));
            QCOMPARE(stored, expectedIndexes);
            for (const schema::Index &index : table.indexes)
                (index.exact ? codeIndexCount : indexCount) += 1;
        }
        // The books' 48, and the program's own on the period and quarter codes.
        QCOMPARE(indexCount, 48);
        QCOMPARE(codeIndexCount, 3);
        // A code index serves the filters' exact comparison: no collation.
        QVERIFY(!db.scalar(QStringLiteral(
                               "SELECT sql FROM sqlite_master WHERE name='bevetel_idx_idoszak'"))
                     .toString()
                     .contains(QStringLiteral("COLLATE")));
        // A period's or a quarter's rows are found by the index, in number order.
        for (const QString &filter : {QStringLiteral("bevetel WHERE idoszak=:p ORDER BY bevetel"),
                                      QStringLiteral("bevetel WHERE negyedev=:p ORDER BY bevetel"),
                                      QStringLiteral("kiadas WHERE idoszak=:p ORDER BY kiadas")}) {
            // The parameter is bound as for a real filter. A single plan step naming an _idx_
            // index means the index both filters and orders the rows, with no separate sort step.
            QSqlQuery plan = db.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM ") + filter,
                                     {{QStringLiteral("p"), QStringLiteral("20061")}});
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            QVERIFY2(steps.size() == 1 && steps.first().contains(QStringLiteral("_idx_")),
                     qPrintable(steps.join(QLatin1Char('|'))));
        }
        // The description index sorts with HU_CI so text orderings can use it, while the amount
        // index keeps the plain numeric order.
        QVERIFY(db.scalar(QStringLiteral(
                              "SELECT sql FROM sqlite_master WHERE name='bevetel_idx_leiras'"))
                    .toString()
                    .contains(QStringLiteral("COLLATE HU_CI")));
        QVERIFY(!db.scalar(QStringLiteral(
                               "SELECT sql FROM sqlite_master WHERE name='bevetel_idx_osszeg'"))
                     .toString()
                     .contains(QStringLiteral("COLLATE")));
    }

    void keysAreEnforced()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        db.open(env.dataFolder(), Database::Missing::Create);
        // ado's key is the pair (adotip, sorszam): number 1 is free again under type 2, but
        // repeating it under type 1 throws.
        db.exec(QStringLiteral("INSERT INTO ado (adotip, sorszam) VALUES (1, 1)"));
        db.exec(QStringLiteral("INSERT INTO ado (adotip, sorszam) VALUES (2, 1)"));
        QVERIFY_THROWS_EXCEPTION(
            Error, db.exec(QStringLiteral("INSERT INTO ado (adotip, sorszam) VALUES (1, 1)")));
        db.exec(QStringLiteral("INSERT INTO zaras VALUES ('20061')"));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 db.exec(QStringLiteral("INSERT INTO zaras VALUES ('20061')")));
        // An income row without its number is refused, so the key cannot be left empty.
        QVERIFY_THROWS_EXCEPTION(
            Error, db.exec(QStringLiteral("INSERT INTO bevetel (leiras) VALUES ('kulcs nélkül')")));
        // The running number is not the rowid, so renumbering rewrites the
        // key's own index only, never the row's place in the other indexes.
        db.exec(QStringLiteral("INSERT INTO bevetel (bevetel) VALUES (7)"));
        // The first stored row gets rowid 1; changing its key from 7 to 6 leaves rowid 1, so
        // bevetel is a column of its own.
        db.exec(QStringLiteral("UPDATE bevetel SET bevetel = 6 WHERE bevetel = 7"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT rowid FROM bevetel WHERE bevetel = 6")).toInt(),
                 1);
    }

    void firstStartContent()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        db.open(env.dataFolder(), Database::Missing::Create);
        // A new database holds exactly one settings row, with vanbelep 'N'.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM beallit")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT vanbelep FROM beallit")).toString(),
                 QStringLiteral("N"));
        // beallit.eva points at the adotip row named EVA.
        QCOMPARE(
            db
                .scalar(QStringLiteral(
                    "SELECT adotip_nev FROM adotip JOIN beallit ON adotip.adotip = beallit.eva"))
                .toString(),
            QStringLiteral("EVA"));
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM jarulektip")).toInt() > 0);
        // The administrator is created with both rights. Its stored password is a hash that
        // verifies against rendszergazda and not against another word.
        const QString hash =
            db.scalar(
                  QStringLiteral("SELECT jelszo FROM felhasznalo WHERE felhasznalo='rendszergazda' "
                                 "AND rendszergazda='I' AND torzsszerkeszt='I'"))
                .toString();
        QVERIFY(verifyPassword(QStringLiteral("rendszergazda"), hash));
        QVERIFY(!verifyPassword(QStringLiteral("rossz"), hash));

        // Every text a new installation writes fits its field, so an editor
        // that holds the field's length never cuts it. The password is stored
        // as its hash and never edited as such.
        for (const schema::Table &table : schema::tables()) {
            for (const schema::Field &field : table.fields) {
                // Only text fields have a length to hold; jelszo is skipped because it holds the
                // hash.
                if (!field.isText() || field.name == QLatin1String("jelszo"))
                    continue;
                // column() turns NULLs into empty strings, so an empty field always passes.
                for (const QString &value :
                     column(db, QStringLiteral("SELECT %1 FROM %2").arg(field.name, table.name)))
                    QVERIFY2(value.size() <= field.size,
                             qPrintable(table.name + QLatin1Char('.') + field.name +
                                        QStringLiteral(": ") + value));
            }
        }
    }

    void numberingQueriesOnEmptyTables()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        db.open(env.dataFolder(), Database::Missing::Create);
        // Each statement must yield NULL on a new database, as MAX over no rows does, and not 0.
        const QStringList statements{
            QStringLiteral("SELECT MAX(bevetel) AS maxbev FROM bevetel;"),
            QStringLiteral("SELECT MAX(kiadas) AS maxbev FROM kiadas;"),
            QStringLiteral("SELECT MAX(sorszam) AS maxsor FROM ado\nWHERE adotip=1;"),
            QStringLiteral("SELECT MAX(sorszam) AS maxsor FROM jarulek\nWHERE jarulektip=1;"),
            QStringLiteral("SELECT MAX(sorszam) AS ssz FROM ado WHERE adotip=1"),
        };
        for (const QString &sql : statements) {
            const QVariant max = db.scalar(sql);
            QVERIFY2(max.isNull(), qPrintable(sql));
        }
        db.exec(QStringLiteral("INSERT INTO ado (adotip, sorszam) VALUES (1, 4)"));
        // With one ado row of type 1 and number 4, type 2 still has no rows and yields NULL, while
        // type 1 gives 4.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT MAX(sorszam) AS maxsor FROM ado\nWHERE adotip=2;"))
                .isNull(),
            true);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT MAX(sorszam) AS maxsor FROM ado\nWHERE adotip=1;"))
                .toInt(),
            4);
    }

    void textOrderIsHungarianAndIgnoresCase()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        db.open(env.dataFolder(), Database::Missing::Create);
        QSqlQuery insert = db.prepare(
            QStringLiteral("INSERT INTO bevetel (bevetel, leiras) VALUES (:n, :leiras)"));
        // Seven texts with case pairs and the digraphs cs and zs, numbered 1..7 in this order.
        const QStringList descriptions{QStringLiteral("csomag"), QStringLiteral("Árvíz"),
                                       QStringLiteral("cukor"),  QStringLiteral("Zsír"),
                                       QStringLiteral("árvíz"),  QStringLiteral("zab"),
                                       QStringLiteral("Bér")};
        int n = 0;
        for (const QString &leiras : descriptions) {
            insert.bindValue(QStringLiteral(":n"), ++n);
            insert.bindValue(QStringLiteral(":leiras"), leiras);
            db.execPrepared(insert);
        }
        const QStringList ordered = column(
            db,
            QStringLiteral("SELECT leiras FROM bevetel ORDER BY leiras COLLATE HU_CI, bevetel"));
        // Árvíz (number 2) comes before árvíz (number 5) because they tie and bevetel breaks the
        // tie. cukor precedes csomag and zab precedes Zsír because cs and zs follow c and z.
        QCOMPARE(ordered, (QStringList{QStringLiteral("Árvíz"), QStringLiteral("árvíz"),
                                       QStringLiteral("Bér"), QStringLiteral("cukor"),
                                       QStringLiteral("csomag"), QStringLiteral("zab"),
                                       QStringLiteral("Zsír")}));
        // The index serves the ordering, so a big ledger sorts without a temporary B-tree.
        // The indexes serve the grid's orderings (ties in order of entry), so a
        // big ledger sorts without a temporary B-tree.
        for (const QString &order : {QStringLiteral("leiras COLLATE HU_CI, rowid"),
                                     QStringLiteral("lezarva COLLATE HU_CI DESC, rowid DESC"),
                                     QStringLiteral("osszeg, rowid"), QStringLiteral("bevetel")}) {
            // Every order, including the descending one, must be served by an index scan.
            const QString plan =
                queryPlan(db, QStringLiteral("SELECT * FROM bevetel ORDER BY ") + order);
            QVERIFY2(plan.contains(QStringLiteral("INDEX")),
                     qPrintable(order + QStringLiteral(": ") + plan));
            QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")),
                     qPrintable(order + QStringLiteral(": ") + plan));
        }
        // Equality stays exact.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM bevetel WHERE leiras=:l"),
                           {{QStringLiteral("l"), QStringLiteral("árvíz")}})
                     .toInt(),
                 1);
    }

    // Stored dates are read and shown by hand for speed; Qt's own reading of
    // the stored form and writing of the shown one are the measure.
    void storedDatesReadAndShow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << u"2004-01-05"_s << u"2004.01.05."_s;
        QTest::newRow("end of a leap year") << u"2024-12-31"_s << u"2024.12.31."_s;
        QTest::newRow("leap day") << u"2024-02-29"_s << u"2024.02.29."_s;
        // Impossible dates are shown exactly as stored.
        QTest::newRow("no such day") << u"2023-02-29"_s << u"2023-02-29"_s;
        QTest::newRow("no such month") << u"2004-13-01"_s << u"2004-13-01"_s;
        // Surrounding spaces are trimmed before reading.
        QTest::newRow("padded") << u" 2004-03-15 "_s << u"2004.03.15."_s;
        QTest::newRow("early year")
            << u"0999-01-01"_s << QDate(999, 1, 1).toString(u"yyyy.MM.dd."_s);
        // A one-digit month is not the stored form, so it is shown as stored.
        QTest::newRow("short month") << u"2004-1-05"_s << u"2004-1-05"_s;
        QTest::newRow("letters") << u"20x4-01-05"_s << u"20x4-01-05"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void storedDatesReadAndShow()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // dateOfStored must agree with QDate::fromString on the trimmed text, invalid dates
        // included.
        QCOMPARE(schema::dateOfStored(stored),
                 QDate::fromString(stored.trimmed(), u"yyyy-MM-dd"_s));
        QCOMPARE(displayDate(stored), shown);
    }

    void transactionRollsBackWhenLeftByException()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        db.open(env.dataFolder(), Database::Missing::Create);
        try {
            // The exception from the second statement leaves this scope before commit, so the
            // Transaction's destructor rolls back the zaras insert.
            Transaction transaction(db);
            db.exec(QStringLiteral("INSERT INTO zaras VALUES ('20061')"));
            db.exec(QStringLiteral("INSERT INTO nincs_ilyen VALUES (1)"));
            transaction.commit();
        } catch (const Error &error) {
            // The error text names the missing table.
            QVERIFY(error.text().contains(QStringLiteral("nincs_ilyen")));
        }
        // Nothing of the first insert survives.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM zaras")).toInt(), 0);
    }

    void connectionSettingsAndMissingDatabase()
    {
        test::TestEnv env;
        Database db(QStringLiteral("t"));
        // With Missing::Fail an absent database throws and leaves no file behind.
        QVERIFY_THROWS_EXCEPTION(Error, db.open(env.dataFolder(), Database::Missing::Fail));
        QVERIFY(!QFile::exists(env.dataFolder() + QStringLiteral("/kalmira.db")));
        db.open(env.dataFolder(), Database::Missing::Create);
        // Expected settings are the rollback journal mode 'delete', synchronous 2 (FULL) and a
        // busy timeout of 5000 ms.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("delete"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        QCOMPARE(db.busyTimeout(), 5000);
        db.close();
        db.open(env.dataFolder(), Database::Missing::Fail); // registers HU_CI again
        // 'a' < 'B' gives 1 only under the case-blind collation; by character code 'B' (66) sorts
        // before 'a' (97).
        QCOMPARE(db.scalar(QStringLiteral("SELECT 'a' < 'B' COLLATE HU_CI")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSchemaStorage)
#include "test_schema_storage.moc"
