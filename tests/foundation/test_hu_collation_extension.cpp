// The Hungarian collation as a loadable SQLite extension: the real sqlite3
// shell reads and writes a real data folder's books with it, and its order
// and its index entries agree with the program's own.

#include "foundation/database.h"
#include "support/books_fixture.h"

#include <QProcess>
#include <QTest>

using namespace kalmira;
using namespace Qt::StringLiterals;

namespace {

// Descriptions whose Hungarian order differs from the order of their bytes:
// digraphs and doubled digraphs, ö/ő and ü/ű, letter case, long vowels, other
// accented letters, digits. Inserted in this (unordered) order.
const QStringList kDescriptions = {
    u"zsák"_s, u"Csónak"_s, u"tyúk"_s,  u"asszony"_s,   u"űr"_s,     u"cukor"_s,
    u"Őz"_s,   u"gyár"_s,   u"dzsem"_s, u"lila"_s,      u"Árvíz"_s,  u"nyár"_s,
    u"aszt"_s, u"ÜTŐ"_s,    u"dz"_s,    u"öreg"_s,      u"Gumi"_s,   u"kár"_s,
    u"lyuk"_s, u"szép"_s,   u"karc"_s,  u"árvíz"_s,     u"oszlop"_s, u"zug"_s,
    u"csak"_s, u"Ça va"_s,  u"sör"_s,   u"2006. évi"_s, u"tök"_s,    u"kar"_s,
    u"dió"_s,  u"utca"_s,   u"Éva"_s,   u"nő"_s,        u"Ďábel"_s,  u"dzsungel"_s,
};

struct ShellRun
{
    bool started = false;
    int exitCode = -1;
    QString out;
    QString err;

    bool clean() const { return started && exitCode == 0 && err.isEmpty(); }
    QStringList lines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

} // namespace

class TestHuCollationExtension : public QObject, public test::BooksFixture
{
    Q_OBJECT

    // The sqlite3 shell on the books, with the built extension loaded as a
    // user would load it, or without it.
    ShellRun shell(const QString &sql, bool loadExtension = true)
    {
        QStringList arguments{u"-batch"_s, db->filePath()};
        if (loadExtension)
            arguments << u"-cmd"_s
                      << u".load \"%1\""_s.arg(QStringLiteral(KALMIRA_HU_CI_EXTENSION));
        arguments << sql;
        QProcess process;
        process.start(u"sqlite3"_s, arguments);
        ShellRun run;
        run.started = process.waitForStarted();
        if (!run.started) {
            run.err = u"The sqlite3 shell could not be started (scripts/install-deps "
                      u"installs it): "_s +
                      process.errorString();
            return run;
        }
        process.waitForFinished(60000);
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // The descriptions by the program's own connection, in the order given.
    QStringList programOrder(const QString &orderBy)
    {
        QStringList order;
        QSqlQuery query = db->exec(u"SELECT leiras FROM bevetel ORDER BY "_s + orderBy);
        while (query.next())
            order << query.value(0).toString();
        return order;
    }

private slots:
    void init()
    {
        openBooks(u"ExtensionTest"_s);
        Transaction transaction(*db);
        for (int i = 0; i < kDescriptions.size(); ++i)
            db->exec(u"INSERT INTO bevetel (bevetel, datum, leiras, osszeg, lezarva) "
                     u"VALUES (:n, '2006-05-02', :leiras, :osszeg, 'N')"_s,
                     {{u"n"_s, i + 1},
                      {u"leiras"_s, kDescriptions.at(i)},
                      {u"osszeg"_s, 1000 * (i + 1)}});
        transaction.commit();
    }
    void cleanup() { closeBooks(); }

    void countsTheIncomeRows_data()
    {
        QTest::addColumn<bool>("loadExtension");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("without the extension")
            << false << QString() << u"no such collation sequence: HU_CI"_s;
        QTest::newRow("with the extension")
            << true << QString::number(kDescriptions.size()) << QString();
    }
    void countsTheIncomeRows()
    {
        QFETCH(bool, loadExtension);
        QFETCH(QString, out);
        QFETCH(QString, errorPart);
        const ShellRun run = shell(u"SELECT count(*) FROM bevetel"_s, loadExtension);
        QVERIFY2(run.started, qPrintable(run.err));
        QCOMPARE(run.out.trimmed(), out);
        if (errorPart.isEmpty())
            QVERIFY2(run.clean(), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(errorPart), qPrintable(run.err));
    }

    void ordersAsTheProgram()
    {
        const QString orderBy = u"leiras COLLATE HU_CI, bevetel"_s;
        // Without the index the shell sorts with the extension's comparison;
        // the program's order comes from its own.
        const ShellRun run = shell(u"SELECT leiras FROM bevetel NOT INDEXED ORDER BY "_s + orderBy);
        QVERIFY2(run.clean(), qPrintable(run.err));
        const QStringList expected = programOrder(orderBy);
        QCOMPARE(expected.size(), kDescriptions.size());
        QCOMPARE(run.lines(), expected);
        // The words do tell the collations apart.
        QVERIFY(expected != programOrder(u"leiras, bevetel"_s));
    }

    void writesKeepTheIndexesInOrder()
    {
        // Each new description falls between existing ones only in Hungarian
        // order, so an entry written by another order would sit in the wrong
        // place of the text indexes.
        const QStringList added = {u"CSIGA"_s,     u"dzsessz"_s, u"Ötös"_s, u"gyűrű"_s,
                                   u"Ásványvíz"_s, u"ösSZeg"_s,  u"ZSEB"_s, u"ccs"_s};
        QString sql = u"BEGIN;"_s;
        for (int i = 0; i < added.size(); ++i)
            sql += u"INSERT INTO bevetel (bevetel, datum, leiras, megjegyzes, osszeg, lezarva) "
                   u"VALUES (%1, '2006-05-03', '%2', '%2', 500, 'N');"_s
                       .arg(kDescriptions.size() + i + 1)
                       .arg(added.at(i));
        sql += u"UPDATE bevetel SET leiras = 'Nyugta' WHERE bevetel = 1; COMMIT;"_s
               u"PRAGMA integrity_check;"_s;
        const ShellRun run = shell(sql);
        QVERIFY2(run.clean(), qPrintable(run.err));
        QCOMPARE(run.lines(), QStringList{u"ok"_s});

        const StorageCheck check = db->checkStorage();
        QCOMPARE(check.findings, QStringList());
        QCOMPARE(check.state, StorageCheck::State::Sound);
        QCOMPARE(db->scalar(u"SELECT count(*) FROM bevetel"_s).toInt(),
                 kDescriptions.size() + added.size());

        // The program goes on writing into the same indexes.
        db->exec(u"INSERT INTO bevetel (bevetel, datum, leiras, osszeg, lezarva) "
                 u"VALUES (100, '2006-05-04', 'Csirke', 1, 'N')"_s);
        const ShellRun after = shell(u"PRAGMA integrity_check"_s);
        QVERIFY2(after.clean(), qPrintable(after.err));
        QCOMPARE(after.lines(), QStringList{u"ok"_s});
    }
};

QTEST_GUILESS_MAIN(TestHuCollationExtension)
#include "test_hu_collation_extension.moc"
