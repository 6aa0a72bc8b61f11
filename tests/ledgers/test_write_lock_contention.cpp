// Multi-row commands while another program holds the books' write lock: they
// wait and succeed, or end with the Hungarian in-use message and the books
// as they were; never half done.
#include "foundation/database.h"
#include "ledgers/numbering.h"
#include "ledgers/quarter_closing.h"
#include "support/lock_holder.h"
#include "support/test_env.h"

#include <QDir>
#include <QSqlRecord>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Every row of the tables the two commands touch, as text.
QStringList books(Database &db)
{
    QStringList rows;
    for (const QString &table : {u"bevetel"_s, u"ado"_s, u"zaras"_s}) {
        QSqlQuery query = db.exec(u"SELECT * FROM "_s + table);
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? u"NULL"_s : query.value(i).toString());
            rows << table + u": "_s + values.join(u'|');
        }
    }
    // Sorted so the before and after dumps compare regardless of row order.
    rows.sort();
    return rows;
}

} // namespace

class TestWriteLockContention : public QObject
{
    Q_OBJECT

private slots:
    // Each command runs twice. A lock released after 300 ms within a 10000 ms time-out must let it
    // succeed. A lock held 20000 ms against a 300 ms time-out must make it fail as busy.
    void commandsWaitOrLeaveTheBooksAlone_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("succeeds");
        for (const QString &command : {u"TorolEsSorszamoz"_s, u"NegyedevZarasa"_s}) {
            QTest::addRow("%s, released in time", qPrintable(command))
                << command << 300 << 10000 << true;
            QTest::addRow("%s, held past the time-out", qPrintable(command))
                << command << 20000 << 300 << false;
        }
    }
    void commandsWaitOrLeaveTheBooksAlone()
    {
        QFETCH(QString, command);
        QFETCH(int, holdMs);
        QFETCH(int, timeoutMs);
        QFETCH(bool, succeeds);
        test::TestEnv env(QDate(2006, 7, 3));
        // Sets how long the commands wait for the lock, for the rest of this case.
        test::BusyTimeout timeout(timeoutMs);
        Database db(u"Ostrel"_s);
        db.open(env.dataFolder(), Database::Missing::Create);
        // Two open income rows in 20062 and one in 20063, which the closing must leave open.
        db.exec(u"INSERT INTO bevetel (bevetel, negyedev, osszeg, novelo, csokkento, lezarva) "
                "VALUES (1, '20062', 100000, 0, 0, 'N'), (2, '20062', 50000, 0, 0, 'N'), "
                "(3, '20063', 7000, 0, 0, 'N')"_s);
        // The closing needs the EVA type stored in the settings row.
        const int eva = db.scalar(u"SELECT eva FROM beallit"_s).toInt();
        const QStringList before = books(db);

        // Another connection takes the write lock on the same file and keeps it for holdMs.
        test::LockHolder other(QDir(env.dataFolder()).filePath(u"kalmira.db"_s), holdMs);
        QVERIFY(other.held());
        try {
            if (command == u"TorolEsSorszamoz"_s)
                QCOMPARE(TorolEsSorszamoz(db, NumberedTable::bevetel(), 1), DeleteOutcome::Deleted);
            else
                QVERIFY(NegyedevZarasa(db, u"20062"_s, eva, 15, QDate(2006, 7, 3)));
            // Reaching here in a case that expects the busy failure fails the test.
            QVERIFY(succeeds);
        } catch (const Error &error) {
            QVERIFY2(!succeeds, qPrintable(error.text()));
            QCOMPARE(error.kind(), Error::Kind::Busy);
            QVERIFY(error.text().startsWith(u"Az adatbázist most egy másik program vagy egy "
                                            "másik számítógép használja"_s));
            // The user-facing text must be the translated message, not the engine's own.
            QVERIFY(error.text() != error.engineText());
        }
        other.release();
        // Neither outcome may leave a transaction open on this connection.
        QCOMPARE(db.transactionDepth(), 0);

        const QStringList after = books(db);
        if (!succeeds) {
            QCOMPARE(after, before);
            return;
        }
        if (command == u"TorolEsSorszamoz"_s) {
            // Deleting number 1 renumbers the rest: 50000 moves from 2 to 1 and 7000 from 3 to 2.
            QCOMPARE(db.scalar(u"SELECT group_concat(bevetel || ':' || osszeg, ' ') FROM "
                               "(SELECT * FROM bevetel ORDER BY bevetel)"_s)
                         .toString(),
                     u"1:50000.0 2:7000.0"_s);
        } else {
            // Only the two 20062 rows are closed, and the base is their sum, 100000 + 50000 =
            // 150000.
            QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM bevetel WHERE lezarva='I'"_s).toInt(), 2);
            QCOMPARE(
                db.scalar(u"SELECT adoalap FROM ado WHERE adotip=:t"_s, {{u"t"_s, eva}}).toDouble(),
                150000.0);
            QCOMPARE(db.scalar(u"SELECT negyedev FROM zaras"_s).toString(), u"20062"_s);
        }
    }
};

QTEST_GUILESS_MAIN(TestWriteLockContention)
#include "test_write_lock_contention.moc"
