// The storage layer's promises: nested transactions, waiting for another
// program, Hungarian errors by kind, a first creation that fails cleanly.
#include "foundation/database.h"
#include "support/lock_holder.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Path of the books file inside a data folder; the lock holders and the existence check below aim
// at it, so it has to be the file that open() uses.
QString databaseFile(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(Database::FileName));
}

// Row count of zaras, read through the same connection, so inside a transaction it also counts
// rows not yet committed.
int closedQuarters(Database &db)
{
    return db.scalar(u"SELECT COUNT(*) FROM zaras"_s).toInt();
}

// Records what the program-wide busy observer is told while it lives.
struct BusyRecorder
{
    QList<bool> told;
    // Installs a recording observer at construction and keeps the one it displaced; the destructor
    // puts that back, so the lambda, which captures this, is never called after the recorder is
    // gone.
    Database::BusyObserver previous =
        Database::setBusyObserver([this](bool waiting) { told << waiting; });
    ~BusyRecorder() { Database::setBusyObserver(previous); }
};

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Trace: 20061 goes in under outer, 20062 is rolled back with its unfinished inner
    // transaction, and 20063 is kept, so two rows remain and the ordered list reads 20061,20063.
    // Then 20064, committed only by an inner transaction whose outer one ends without commit, is
    // dropped, and the count stays 2.
    void nestedTransactionsAreSavepoints()
    {
        test::TestEnv env;
        Database db(u"t"_s);
        db.open(env.dataFolder(), Database::Missing::Create);
        {
            Transaction outer(db);
            db.exec(u"INSERT INTO zaras VALUES ('20061')"_s);
            {
                Transaction failed(db);
                db.exec(u"INSERT INTO zaras VALUES ('20062')"_s);
                QCOMPARE(db.transactionDepth(), 2);
            } // left without commit: only its own row goes
            {
                Transaction kept(db);
                db.exec(u"INSERT INTO zaras VALUES ('20063')"_s);
                kept.commit();
            }
            // Counted before the outer commit: the kept row is already visible here, while the
            // rolled-back one is not.
            QCOMPARE(closedQuarters(db), 2);
            outer.commit();
        }
        QCOMPARE(db.transactionDepth(), 0);
        // The subquery sorts first, so the joined order does not depend on how the rows are
        // stored.
        QCOMPARE(db.scalar(u"SELECT group_concat(negyedev, ',') FROM (SELECT negyedev FROM "
                           "zaras ORDER BY 1)"_s)
                     .toString(),
                 u"20061,20063"_s);
        {
            Transaction outer(db);
            Transaction inner(db);
            db.exec(u"INSERT INTO zaras VALUES ('20064')"_s);
            inner.commit();
        } // the outer one decides
        QCOMPARE(closedQuarters(db), 2);
    }

    // A transaction holds the write lock from its start, so another program
    // cannot slip a write in between its reading and its writing.
    void transactionTakesTheWriteLockAtOnce()
    {
        test::TestEnv env;
        Database db(u"t"_s);
        db.open(env.dataFolder(), Database::Missing::Create);
        Transaction transaction(db);
        // Tried while the transaction is open but before any statement has run inside it; held()
        // being false is the test's evidence that the transaction already owns the write lock.
        test::LockHolder other(databaseFile(env.dataFolder()), 0);
        QVERIFY(!other.held());
    }

    // Row one holds the lock 300 ms against a 10000 ms limit, so the insert waits and then
    // succeeds. Row two holds it 20000 ms against 300 ms, so the insert gives up with a Busy
    // error.
    void anotherProgramsLockIsWaitedFor_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("released in time") << 300 << 10000 << true;
        QTest::newRow("held past the time-out") << 20000 << 300 << false;
    }
    void anotherProgramsLockIsWaitedFor()
    {
        QFETCH(int, holdMs);
        QFETCH(int, timeoutMs);
        QFETCH(bool, succeeds);
        test::TestEnv env;
        // Lives across the open so that the new connection picks up this limit, which the next
        // comparison confirms.
        test::BusyTimeout timeout(timeoutMs);
        Database db(u"t"_s);
        db.open(env.dataFolder(), Database::Missing::Create);
        QCOMPARE(db.busyTimeout(), timeoutMs);
        // Installed only after opening, so the told list covers the insert's wait alone.
        BusyRecorder busy;
        test::LockHolder other(databaseFile(env.dataFolder()), holdMs);
        QVERIFY(other.held());
        QElapsedTimer waited;
        waited.start();
        try {
            db.exec(u"INSERT INTO zaras VALUES ('20061')"_s);
            QVERIFY(succeeds);
        } catch (const Error &error) {
            QVERIFY2(!succeeds, qPrintable(error.text()));
            QCOMPARE(error.kind(), Error::Kind::Busy);
            QVERIFY(error.text().startsWith(storageErrorExplanation(Error::Kind::Busy)));
        }
        // Either way the insert waits about the shorter of the two times, 300 ms in both rows;
        // with 50 ms of slack for timer granularity, at least 250 ms must pass.
        QVERIFY(waited.elapsed() >= std::min(holdMs, timeoutMs) - 50);
        // One wait yields exactly one start notice and one end notice, in that order, whether it
        // ends in success or in a Busy error.
        QCOMPARE(busy.told, (QList<bool>{true, false}));
        // Released before counting, or the count would itself wait on the other program's lock.
        other.release();
        QCOMPARE(closedQuarters(db), succeeds ? 1 : 0);
    }

    // Each situation is prepared on disk below and must make open() or the first statement throw
    // an Error of the paired kind.
    void storageErrorsSayWhatHappenedInHungarian_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("kind");
        QTest::newRow("not a database") << "notadb" << int(Error::Kind::NotADatabase);
        QTest::newRow("file cannot be opened") << "directory" << int(Error::Kind::CannotOpen);
        QTest::newRow("duplicate key") << "duplicate" << int(Error::Kind::Constraint);
        QTest::newRow("damaged page") << "damaged" << int(Error::Kind::Corrupt);
        QTest::newRow("in use") << "busy" << int(Error::Kind::Busy);
    }
    void storageErrorsSayWhatHappenedInHungarian()
    {
        QFETCH(QString, situation);
        QFETCH(int, kind);
        test::TestEnv env;
        test::BusyTimeout timeout(200);
        const QString folder = env.dataFolder();
        const QString file = databaseFile(folder);
        // notadb fills the file with 8192 bytes of text, and directory puts a folder where the
        // file should be. Every other situation starts from fresh books made by a throwaway
        // connection.
        if (situation == u"notadb"_s)
            test::writeFile(file, QByteArray(8192, 'x'));
        else if (situation == u"directory"_s)
            QVERIFY(QDir().mkpath(file));
        else
            Database(u"setup"_s).open(folder, Database::Missing::Create);
        qint64 bevetelPage = 0;
        if (situation == u"damaged"_s) {
            Database setup(u"setup"_s);
            setup.open(folder);
            // Root page numbers count from 1, so with 4096-byte pages, page 3 starts at offset
            // 8192; 64 bytes of 0xFF then overwrite the start of that page.
            bevetelPage = setup.scalar(u"SELECT rootpage FROM sqlite_master WHERE name='bevetel'"_s)
                              .toLongLong();
            // Closed before the raw write, so no open connection works on the file while its bytes
            // change.
            setup.close();
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::ReadWrite));
            QVERIFY(damaged.seek((bevetelPage - 1) * 4096));
            damaged.write(QByteArray(64, '\xff'));
        }
        std::unique_ptr<test::LockHolder> other;
        // Held 20000 ms against the 200 ms limit set above, so any write gives up with Busy.
        if (situation == u"busy"_s)
            other = std::make_unique<test::LockHolder>(file, 20000);

        Database db(u"t"_s);
        try {
            db.open(folder);
            // Two identical values in one statement break the key. The other situations fail
            // either at open or when the update has to read every page of bevetel.
            if (situation == u"duplicate"_s)
                db.exec(u"INSERT INTO zaras VALUES ('20061'), ('20061')"_s);
            else
                db.exec(u"UPDATE bevetel SET osszeg=0"_s); // reads the whole table
            QFAIL("the storage should have refused");
        } catch (const Error &error) {
            QCOMPARE(int(error.kind()), kind);
            const QString explanation = storageErrorExplanation(error.kind());
            QVERIFY(error.text().startsWith(explanation));
            QVERIFY(!error.engineText().isEmpty());
            // The full text is the explanation, a blank line in CRLF form, a fixed label and the
            // engine's own message, in that order.
            QCOMPARE(error.text(),
                     explanation + u"\r\n\r\nAz adatbázis üzenete: "_s + error.engineText());
        }
    }

    // A folder named after this process's id sits at the path of the file being created, so
    // creation fails. Afterwards neither a books file nor an open connection may remain.
    void failedFirstCreationLeavesNoDatabase()
    {
        test::TestEnv env;
        const QString folder = env.dataFolder();
        // The new books' own file cannot be made: a folder stands in its way.
        QVERIFY(QDir().mkpath(
            QDir(folder).filePath(u".kalmira-uj-%1.db"_s.arg(QCoreApplication::applicationPid()))));
        Database db(u"t"_s);
        QVERIFY_THROWS_EXCEPTION(Error, db.open(folder, Database::Missing::Create));
        QVERIFY(!QFileInfo::exists(databaseFile(folder)));
        QVERIFY(!db.isOpen());
    }

    // The index goes before its column, since SQLite refuses to drop an indexed column. The
    // expected list names a lost column as table.column and a lost table by its name alone; the
    // dropped index is not reported.
    void missingTablesAndFieldsAreNamed()
    {
        test::TestEnv env;
        Database db(u"t"_s);
        db.open(env.dataFolder(), Database::Missing::Create);
        QCOMPARE(db.missingFromSchema(), QStringList());
        db.exec(u"DROP TABLE zaras"_s);
        db.exec(u"DROP INDEX bevetel_idx_fizetve"_s);
        db.exec(u"ALTER TABLE bevetel DROP COLUMN fizetve"_s);
        QCOMPARE(db.missingFromSchema(), (QStringList{u"bevetel.fizetve"_s, u"zaras"_s}));
    }

    // A server that cannot be reached ends the opening with a Hungarian
    // message that names it, as a missing data folder does; nothing is open.
    void anUnreachableServerIsNamed()
    {
        test::TestEnv env;
        // A path rather than a host name, so no server can answer at it; the message must quote it
        // back.
        const QString nowhere = env.path(u"nincs-kiszolgalo"_s);
        Database db(u"Unreachable"_s);
        try {
            db.open(BooksLocation::onServer(nowhere, 5432, u"konyvek"_s, u"anna"_s),
                    Database::Missing::Create);
            QFAIL("an unreachable server was opened");
        } catch (const Error &error) {
            QCOMPARE(error.kind(), Error::Kind::CannotOpen);
            QVERIFY2(error.text().startsWith(
                         u"A(z) „%1” adatbázis-kiszolgáló nem érhető el"_s.arg(nowhere)),
                     qPrintable(error.text()));
            QVERIFY(!error.engineText().isEmpty());
        }
        // Checked after the catch, so a failed connection attempt must leave the object closed.
        QVERIFY(!db.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
