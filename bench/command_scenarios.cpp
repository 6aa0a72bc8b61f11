// Commands that change the books or copy them: each whole command of the
// program against the least work its result needs. Every repetition works on
// a fresh copy of the books, made outside the time measured.
#include "scenarios.h"

#include "bench_support.h"

#include "foundation/database.h"
#include "foundation/prompt.h"
#include "foundation/schema.h"
#include "foundation/seged.h"
#include "ledgers/numbering.h"
#include "ledgers/quarter_closing.h"
#include "maintenance/maintenance_commands.h"
#include "maintenance/maintenance_progress.h"
#include "shell/archive.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <zip.h>

#include <cmath>

namespace kalmira::bench {
namespace {

// The answers a user would give, and what the program told.
class QuietPrompt final : public Prompt
{
public:
    // Records each question's text and answers every one with true, so a command runs to its end
    // without a user, and told lets the scenario check what was reported.
    QVariant ask(const Question &question) override
    {
        told << question.text;
        return true;
    }
    QStringList told;
};

// Tells on the error stream how long each step of the command took.
class TimedProgress final : public MaintenanceProgress
{
public:
    void setMaximum(int) override {}
    void stepIt() override {}
    // A status starts a new step: the time since the previous status is printed beside that
    // previous text, then the clock restarts for the new one.
    void setStatus(const QString &text) override
    {
        lap();
        m_status = text;
    }
    // Closes the last step the same way, so its time is printed as well.
    void reset() override { lap(); }

private:
    void lap()
    {
        // Nothing is printed before the first status, since m_status is still empty then.
        if (!m_status.isEmpty())
            QTextStream(stderr) << QStringLiteral("  %1 ms  ").arg(m_clock.ms(), 7, 'f', 0)
                                << m_status << Qt::endl;
        m_status.clear();
        m_clock.restart();
    }
    Stopwatch m_clock;
    QString m_status;
};

// The renumbered ledger must hold 1..rows-1 once each, and the row that was
// number 2 must now be number 1.
void checkRenumbered(Bench &bench, RawDb &db, qint64 rows, qint64 secondRowid)
{
    // Count, maximum and sum are compared with what 1..rows-1 gives: with 5 rows before the
    // delete, 4 rows remain, the maximum is 4 and the sum is 4*5/2 = 10.
    bench.expectEqual(db.integer(QStringLiteral("SELECT COUNT(*) FROM bevetel")), rows - 1,
                      QStringLiteral("rows after the delete"));
    bench.expectEqual(db.integer(QStringLiteral("SELECT MAX(bevetel) FROM bevetel")), rows - 1,
                      QStringLiteral("highest number after the delete"));
    bench.expectEqual(db.integer(QStringLiteral("SELECT SUM(bevetel) FROM bevetel")),
                      (rows - 1) * rows / 2, QStringLiteral("sum of the numbers"));
    // The rowid of the old second row, taken before the delete, shows that the order was kept and
    // not only the numbers.
    bench.expectEqual(db.integer(QStringLiteral("SELECT rowid FROM bevetel WHERE bevetel=1")),
                      secondRowid, QStringLiteral("the row now numbered 1"));
}

// Row 1 lies in a closed quarter of the sample books, which the command
// refuses; the copy opens it first.
qint64 openFirstRow(const QString &dbPath)
{
    // Opened and closed before either clock starts, so unlocking row 1 belongs to neither
    // measurement; the rowid of row 2 is returned for checkRenumbered.
    RawDb raw(dbPath);
    raw.exec(QStringLiteral("UPDATE bevetel SET lezarva='N' WHERE bevetel=1"));
    return raw.integer(QStringLiteral("SELECT rowid FROM bevetel WHERE bevetel=2"));
}

void deleteFirstRow(Bench &bench)
{
    const qint64 rows = bench.books().income;
    // No warm-up and at most 3 repetitions, since each run first copies the whole database outside
    // the clock. Ours may take up to 1.5 times the baseline, with no limit in milliseconds.
    bench.compare(
        QStringLiteral("delete row 1 with renumbering"), 1.5, 0,
        [&] {
            BooksCopy copy(bench.books());
            const qint64 second = openFirstRow(copy.dbPath());
            Database db(QStringLiteral("bench-delete"));
            db.open(copy.folder());
            Stopwatch clock;
            // Only the command is timed; opening the connection before it and closing it after lie
            // outside the clock, and the check goes through a separate raw connection.
            const DeleteOutcome outcome = TorolEsSorszamoz(db, NumberedTable::bevetel(), 1);
            const double ms = clock.ms();
            db.close();
            bench.expect(outcome == DeleteOutcome::Deleted, QStringLiteral("row 1 not deleted"));
            RawDb check(copy.dbPath());
            checkRenumbered(bench, check, rows, second);
            return ms;
        },
        [&] {
            BooksCopy copy(bench.books());
            const qint64 second = openFirstRow(copy.dbPath());
            RawDb raw(copy.dbPath());
            Stopwatch clock;
            // The numbers pass through negatives, so no two rows hold the same positive number
            // midway: with 5 rows, 1 is deleted, 2..5 become -1..-4 and then 1..4. It is all one
            // transaction, counted in the time.
            raw.exec(QStringLiteral(
                "BEGIN IMMEDIATE; DELETE FROM bevetel WHERE bevetel=1;"
                " UPDATE bevetel SET bevetel=-(bevetel-1) WHERE bevetel>1;"
                " UPDATE bevetel SET bevetel=-bevetel WHERE bevetel<0 AND bevetel<=-1; COMMIT;"));
            const double ms = clock.ms();
            checkRenumbered(bench, raw, rows, second);
            return ms;
        },
        false, 3);
}

// The quarter's base is its amounts plus increases minus decreases, with NULL taken as 0; %1
// becomes the quarter.
const QString kQuarterSum = QStringLiteral(
    "SELECT SUM(COALESCE(osszeg, 0) - COALESCE(csokkento, 0) + COALESCE(novelo, 0)) FROM bevetel"
    " WHERE negyedev='%1'");

void closeQuarter(Bench &bench)
{
    const QString quarter = bench.books().openQuarter;
    // Books with no open quarter give a wrong result, and this scenario adds no row.
    bench.expect(!quarter.isEmpty(), QStringLiteral("the books have no open quarter"));
    if (quarter.isEmpty())
        return;
    // Computed once, on the original books and before any copy, so that every repetition of both
    // sides is held to the same sum within 0.5.
    double expected = 0;
    {
        RawDb raw(bench.books().dbPath());
        expected = raw.real(kQuarterSum.arg(quarter));
    }
    bench.compare(
        QStringLiteral("quarter closing of a busy quarter"), 1.5, 0,
        [&] {
            BooksCopy copy(bench.books());
            Database db(QStringLiteral("bench-closing"));
            db.open(copy.folder());
            // Both settings are read before the clock starts and passed in, so the time covers the
            // closing alone.
            const int eva = VarToEgesz(db.scalar(QStringLiteral("SELECT eva FROM beallit")), 0);
            const double rate =
                VarToSzam(db.scalar(QStringLiteral("SELECT evaszorzo FROM beallit")), 0);
            Stopwatch clock;
            const ZarasEredmeny result = NegyedevZarasa(db, quarter, eva, rate, QDate(2026, 1, 5));
            const double ms = clock.ms();
            bench.expect(bool(result), QStringLiteral("the quarter was not closed"));
            bench.expect(std::abs(result->adoalap - expected) < 0.5,
                         QStringLiteral("the quarter's base %1 instead of %2")
                             .arg(result->adoalap, 0, 'f', 0)
                             .arg(expected, 0, 'f', 0));
            // After the closing, no row of that quarter may hold anything other than 'I'.
            bench.expectEqual(db.scalar(QStringLiteral("SELECT COUNT(*) FROM bevetel WHERE "
                                                       "negyedev=:q AND lezarva<>'I'"),
                                        {{QStringLiteral("q"), quarter}})
                                  .toLongLong(),
                              qint64(0), QStringLiteral("rows left open"));
            return ms;
        },
        [&] {
            BooksCopy copy(bench.books());
            RawDb raw(copy.dbPath());
            Stopwatch clock;
            // Marks the quarter's rows closed and sums its base in one transaction: the least work
            // that yields the same closed rows and the same total.
            raw.exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE bevetel SET lezarva='I' WHERE "
                                    "negyedev='%1'")
                         .arg(quarter));
            const double sum = raw.real(kQuarterSum.arg(quarter));
            raw.exec(QStringLiteral("COMMIT"));
            const double ms = clock.ms();
            bench.expect(std::abs(sum - expected) < 0.5, QStringLiteral("baseline sum"));
            return ms;
        },
        false, 3);
}

// The entries of a ZIP file and the size of the named one.
qint64 zipEntries(const QString &path, const QString &name, qint64 *size)
{
    // Returns -1 when the archive cannot be opened, otherwise its entry count. size becomes the
    // uncompressed size of the named entry, or -1 when there is no such entry.
    int error = 0;
    zip_t *zip = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!zip)
        return -1;
    const qint64 entries = zip_get_num_entries(zip, 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    *size = zip_stat(zip, name.toUtf8().constData(), 0, &stat) == 0 ? qint64(stat.size) : -1;
    zip_close(zip);
    return entries;
}

void archive(Bench &bench)
{
    const QString folder = bench.books().folder;
    // Taken before any timing: a correct archive holds the database as an entry of exactly this
    // many bytes, under the file's own name.
    const qint64 dbSize = QFileInfo(bench.books().dbPath()).size();
    const QString entry = QString::fromLatin1(Database::FileName);
    bench.compare(
        QStringLiteral("archive of the data folder"), 1.2, 0,
        [&] {
            QTemporaryDir out;
            const QString zipPath = out.filePath(QStringLiteral("archiv.zip"));
            Database db(QStringLiteral("bench-archive"));
            db.open(folder);
            Stopwatch clock;
            writeArchive(db, folder, zipPath);
            const double ms = clock.ms();
            qint64 size = 0;
            bench.expect(zipEntries(zipPath, entry, &size) >= 1 && size == dbSize,
                         QStringLiteral("the archive lacks the whole database"));
            return ms;
        },
        [&] {
            QTemporaryDir out;
            const QString zipPath = out.filePath(QStringLiteral("archiv.zip"));
            // The baseline is the zip tool at its fastest level. It recurses from inside the data
            // folder, so the database is stored under its bare file name, the name zipEntries
            // looks up.
            QProcess zip;
            zip.setWorkingDirectory(folder);
            Stopwatch clock;
            zip.start(QStringLiteral("zip"), {QStringLiteral("-1"), QStringLiteral("-r"),
                                              QStringLiteral("-q"), zipPath, QStringLiteral(".")});
            // Waits without a time limit; the exit code is checked together with the archive
            // afterwards.
            zip.waitForFinished(-1);
            const double ms = clock.ms();
            qint64 size = 0;
            bench.expect(zip.exitCode() == 0 && zipEntries(zipPath, entry, &size) >= 1 &&
                             size == dbSize,
                         QStringLiteral("zip -1 -r failed"));
            return ms;
        },
        false, 3);
}

// Every index the schema describes, under the name the database stores it by, sorted so that two
// lists compare equal whatever their order.
QStringList describedIndexes()
{
    QStringList names;
    for (const schema::Table &table : schema::tables())
        for (const schema::Index &index : table.indexes)
            names << schema::storedIndexName(table, index);
    names.sort();
    return names;
}

// Indexes that SQLite makes itself for keys and unique constraints have no sql and are left out,
// so only declared indexes are compared with describedIndexes.
QStringList storedIndexes(RawDb &raw)
{
    QStringList names;
    raw.each(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT "
                            "NULL ORDER BY name"),
             [&](sqlite3_stmt *row) { names << columnText(row, 0); });
    names.sort();
    return names;
}

void indexRebuild(Bench &bench)
{
    const QStringList expected = describedIndexes();
    bench.compare(
        QStringLiteral("index rebuild"), 1.5, 0,
        [&] {
            BooksCopy copy(bench.books());
            QuietPrompt answers;
            // setPrompt hands back the prompt in use, which is put back after the command so that
            // later code gets its earlier prompt again.
            Prompt *previous = setPrompt(&answers);
            TimedProgress progress;
            Database db(QStringLiteral("bench-rebuild"));
            Stopwatch clock;
            // Karbantartas opens the copy's folder through db itself, so the opening falls inside
            // the time as well.
            Karbantartas(db, copy.folder(), progress);
            const double ms = clock.ms();
            setPrompt(previous);
            // The command must report exactly one thing, that the rebuild finished; anything else
            // it said is joined with | into the failure.
            bench.expect(answers.told == QStringList{QStringLiteral("Indexek újraépítése kész.")},
                         QStringLiteral("the rebuild said ") + answers.told.join(u'|'));
            RawDb raw(copy.dbPath());
            bench.expect(storedIndexes(raw) == expected,
                         QStringLiteral("indexes after the rebuild differ"));
            return ms;
        },
        [&] {
            BooksCopy copy(bench.books());
            RawDb raw(copy.dbPath());
            // The indexes as the books declare them, laid down again as they were.
            QStringList creations;
            // The CREATE statements are read before the clock starts, so the baseline pays only
            // for dropping and re-creating.
            raw.each(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND sql IS "
                                    "NOT NULL ORDER BY name"),
                     [&](sqlite3_stmt *row) { creations << columnText(row, 0); });
            Stopwatch clock;
            // Drops each index the schema describes, then re-creates every stored one from its own
            // statement, all within one transaction.
            raw.exec(QStringLiteral("BEGIN IMMEDIATE"));
            for (const schema::Table &table : schema::tables())
                for (const schema::Index &index : table.indexes)
                    raw.exec(QStringLiteral("DROP INDEX ") + schema::storedIndexName(table, index));
            for (const QString &creation : creations)
                raw.exec(creation);
            raw.exec(QStringLiteral("COMMIT"));
            const double ms = clock.ms();
            bench.expect(storedIndexes(raw) == expected, QStringLiteral("baseline indexes differ"));
            return ms;
        },
        false, 3);
}

} // namespace

// Run in this order; each command that changes the books works on fresh copies, so none of them
// sees another's changes.
void runCommandScenarios(Bench &bench)
{
    deleteFirstRow(bench);
    closeQuarter(bench);
    archive(bench);
    indexRebuild(bench);
}

} // namespace kalmira::bench
