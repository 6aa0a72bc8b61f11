// The income ledger's grid at scale: the real paged model, read the way the
// grid reads it (every cell of a screen of rows, as displayed), against the
// plain statements that give the same rows.
#include "scenarios.h"

#include "bench_support.h"

#include "foundation/database.h"
#include "foundation/paged_table_model.h"
#include "foundation/schema.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace kalmira::bench {
namespace {

// Rows a ledger window shows at once.
constexpr int kScreen = 40;

// Every helper here reads this one schema entry, looked up by name on each call.
const schema::Table &income()
{
    return schema::table(QStringLiteral("bevetel"));
}

// Every field of the table as a column: the model reads whole rows whatever
// the grid shows, so this costs what the window's twelve columns cost.
QList<ModelColumn> allColumns()
{
    QList<ModelColumn> columns;
    for (const schema::Field &field : income().fields)
        columns << ModelColumn{field.name, {}};
    return columns;
}

std::unique_ptr<PagedTableModel> openModel(Database &db)
{
    auto model = std::make_unique<PagedTableModel>(db, income(), allColumns());
    // Refreshed before it is returned, because callers read rowCount and cells straight away.
    model->refresh();
    return model;
}

// Takes every cell of the rows from first on from the model, as the grid
// does before it paints them; returns their numbers (bevetel).
QList<qint64> showScreen(const PagedTableModel &model, int first)
{
    QList<qint64> numbers;
    // Found by name, since the column order follows the schema's field order rather than a fixed
    // position.
    const int key = model.columnOf(QStringLiteral("bevetel"));
    // Clamped to the row count: with 1,000,000 rows and first at 999,970 only 30 rows are read,
    // and on a table under 40 rows the first screen is shorter.
    const int last = std::min(model.rowCount(), first + kScreen);
    qint64 characters = 0;
    for (int row = first; row < last; ++row) {
        // The text lengths of all cells are summed and handed to consume, so the reads count as
        // used work and are not skipped.
        for (int column = 0; column < model.columnCount(); ++column)
            characters +=
                model.data(model.index(row, column), PagedTableModel::RawRole).toString().size();
        // Callers compare these with range(), which relies on the keys running densely from 1 in
        // row order.
        numbers << model.data(model.index(row, key), PagedTableModel::RawRole).toLongLong();
    }
    consume(characters);
    return numbers;
}

QString selectList()
{
    QStringList fields;
    for (const schema::Field &field : income().fields)
        fields << field.name;
    // The key first, so that the raw reader hands back the numbers.
    fields.removeOne(QStringLiteral("bevetel"));
    // The other fields keep their schema order behind the key.
    fields.prepend(QStringLiteral("bevetel"));
    return fields.join(QStringLiteral(", "));
}

// range(5, 3) gives 5, 6, 7; a count of zero or less gives an empty list.
QList<qint64> range(qint64 from, qint64 count)
{
    QList<qint64> numbers;
    for (qint64 i = 0; i < count; ++i)
        numbers << from + i;
    return numbers;
}

void openLedger(Bench &bench, Database &db, RawDb &raw)
{
    // The generated income count, against which both sides' totals are checked.
    const qint64 rows = bench.books().income;
    bench.compare(
        QStringLiteral("open the income ledger"), 2, 50,
        [&] {
            Stopwatch clock;
            auto model = openModel(db);
            const QList<qint64> shown = showScreen(*model, 0);
            // The clock is read before the checks, so the expectations are not part of the
            // measurement.
            const double ms = clock.ms();
            bench.expectEqual(qint64(model->rowCount()), rows, QStringLiteral("rows counted"));
            // The first screen must hold keys 1 to 40, or 1 to rows when the table has fewer.
            bench.expect(shown == range(1, std::min<qint64>(kScreen, rows)),
                         QStringLiteral("the first screen is not rows 1 to 40"));
            return ms;
        },
        [&] {
            Stopwatch clock;
            // The baseline does the same two pieces of work as the model: a row count, then the
            // first screen by key.
            const qint64 count = raw.integer(QStringLiteral("SELECT COUNT(*) FROM bevetel"));
            QList<qint64> shown;
            raw.readAsText(QStringLiteral("SELECT %1 FROM bevetel ORDER BY bevetel LIMIT %2")
                               .arg(selectList())
                               .arg(kScreen),
                           &shown);
            const double ms = clock.ms();
            bench.expectEqual(count, rows, QStringLiteral("baseline count"));
            return ms;
        });
}

void jumpToLast(Bench &bench, Database &db, RawDb &raw)
{
    const qint64 rows = bench.books().income;
    // With 1,000,000 rows the last screen starts at index 999,960; tables under 40 rows start at
    // 0.
    const int first = int(std::max<qint64>(0, rows - kScreen));
    bench.compare(
        QStringLiteral("jump to the last row"), 2, 0,
        [&] {
            auto model = openModel(db);
            // The model is opened and its top screen read before the clock starts, so only the
            // jump from the top is timed.
            showScreen(*model, 0);
            Stopwatch clock;
            const QList<qint64> shown = showScreen(*model, first);
            const double ms = clock.ms();
            // Zero-based index first holds key first + 1: with a million rows that is keys 999,961
            // to 1,000,000.
            bench.expect(shown == range(first + 1, rows - first),
                         QStringLiteral("the last screen is not the last rows"));
            return ms;
        },
        [&] {
            Stopwatch clock;
            QList<qint64> shown;
            raw.readAsText(QStringLiteral("SELECT %1 FROM bevetel ORDER BY bevetel DESC LIMIT %2")
                               .arg(selectList())
                               .arg(kScreen),
                           &shown);
            const double ms = clock.ms();
            // Descending order puts the highest key first, and that key must equal the row count.
            bench.expect(!shown.isEmpty() && shown.first() == rows,
                         QStringLiteral("baseline last row"));
            return ms;
        });
}

void sortByText(Bench &bench, Database &db, RawDb &raw)
{
    // The rowid tie-breaker fixes the order of equal descriptions, so the model's screen can be
    // compared row by row with this reference, read once before any timing.
    const QString sql = QStringLiteral("SELECT %1 FROM bevetel ORDER BY leiras COLLATE HU_CI, "
                                       "rowid LIMIT %2")
                            .arg(selectList())
                            .arg(kScreen);
    QList<qint64> expected;
    raw.readAsText(sql, &expected);
    bench.compare(
        QStringLiteral("sort by leiras"), 2, 0,
        [&] {
            auto model = openModel(db);
            showScreen(*model, 0);
            Stopwatch clock;
            // The sort is applied to an already open model, so the timed part is the re-sort plus
            // the new first screen.
            model->setSortColumn(model->columnOf(QStringLiteral("leiras")));
            const QList<qint64> shown = showScreen(*model, 0);
            const double ms = clock.ms();
            bench.expect(shown == expected,
                         QStringLiteral("the first screen is not in Hungarian order"));
            return ms;
        },
        [&] {
            Stopwatch clock;
            // The baseline reruns the reference statement and discards its rows.
            raw.readAsText(sql);
            return clock.ms();
        });
}

void jumpToMiddle(Bench &bench, Database &db, RawDb &raw)
{
    const qint64 rows = bench.books().income;
    // A million rows gives index 500,000 and a full 40-row screen; with 50 rows, middle is 25 and
    // shownRows is 25.
    const int middle = int(rows / 2);
    const int shownRows = int(std::min<qint64>(kScreen, rows - middle));
    bench.compare(
        QStringLiteral("jump to the middle"), 3, 0,
        [&] {
            auto model = openModel(db);
            showScreen(*model, 0);
            Stopwatch clock;
            const QList<qint64> shown = showScreen(*model, middle);
            const double ms = clock.ms();
            bench.expect(shown == range(middle + 1, shownRows),
                         QStringLiteral("the middle screen holds other rows"));
            return ms;
        },
        [&] {
            Stopwatch clock;
            // The baseline fetches the same keys by a key range instead of a row offset.
            raw.readAsText(QStringLiteral("SELECT %1 FROM bevetel WHERE bevetel BETWEEN %2 AND %3 "
                                          "ORDER BY bevetel")
                               .arg(selectList())
                               .arg(middle + 1)
                               .arg(middle + shownRows));
            return clock.ms();
        });
}

void periodFilter(Bench &bench, Database &db, RawDb &raw)
{
    QString period;
    // The period is taken from the row in the middle of the table, so the filter chooses a period
    // that exists.
    raw.each(QStringLiteral("SELECT idoszak FROM bevetel WHERE bevetel=%1")
                 .arg(bench.books().income / 2 + 1),
             [&](sqlite3_stmt *row) { period = columnText(row, 0); });
    // The period goes into the SQL text here, while the model side binds it as a parameter.
    const QString where = QStringLiteral(" WHERE idoszak='%1'").arg(period);
    const qint64 expectedCount =
        raw.integer(QStringLiteral("SELECT COUNT(*) FROM bevetel") + where);
    QList<qint64> expected;
    const QString screenSql = QStringLiteral("SELECT %1 FROM bevetel%2 ORDER BY bevetel LIMIT %3")
                                  .arg(selectList(), where)
                                  .arg(kScreen);
    raw.readAsText(screenSql, &expected);
    // This is checked before timing, so an empty period is reported instead of two empty screens
    // being compared.
    bench.expect(expectedCount > 0, QStringLiteral("the period %1 has no rows").arg(period));
    bench.compare(
        QStringLiteral("period filter"), 2, 20,
        [&] {
            auto model = openModel(db);
            showScreen(*model, 0);
            Stopwatch clock;
            // The filter is set on an open model, so the timed part is the requery, the new count
            // and the first filtered screen.
            model->setFilter(QStringLiteral("idoszak=:pidoszak"),
                             {{QStringLiteral("pidoszak"), period}});
            const QList<qint64> shown = showScreen(*model, 0);
            const double ms = clock.ms();
            bench.expectEqual(qint64(model->rowCount()), expectedCount,
                              QStringLiteral("rows of the period"));
            bench.expect(shown == expected, QStringLiteral("the period's first screen differs"));
            return ms;
        },
        [&] {
            Stopwatch clock;
            // The count and the screen are both run, matching what the model must do after
            // filtering.
            raw.integer(QStringLiteral("SELECT COUNT(*) FROM bevetel") + where);
            raw.readAsText(screenSql);
            return clock.ms();
        });
}

} // namespace

void runLedgerScenarios(Bench &bench)
{
    // One Database and one RawDb serve all five scenarios, which run in this order; each scenario
    // opens its own model.
    Database db(QStringLiteral("bench-ledger"));
    db.open(bench.books().folder);
    RawDb raw(bench.books().dbPath());
    openLedger(bench, db, raw);
    jumpToLast(bench, db, raw);
    sortByText(bench, db, raw);
    jumpToMiddle(bench, db, raw);
    periodFilter(bench, db, raw);
}

// Runs in a process of its own, so that nothing an earlier scenario freed
// hides the growth: opens the ledger, reads every page from the first to the
// last as scrolling does, and prints the resident growth in kilobytes.
int probeScrollMemory(const QString &folder)
{
    Database db(QStringLiteral("bench-memory"));
    db.open(folder);
    // The baseline is read before the model exists, and the second reading is taken while the
    // model is still alive.
    const qint64 before = residentKb();
    auto model = openModel(db);
    // Stepping by PageSize touches each page once; the extra screen afterwards makes sure the
    // final rows are read even when the last step stops short of them.
    for (int row = 0; row < model->rowCount(); row += PagedTableModel::PageSize)
        showScreen(*model, row);
    showScreen(*model, std::max(0, model->rowCount() - kScreen));
    const qint64 after = residentKb();
    QTextStream(stdout) << (after - before) << Qt::endl;
    // Exit code 1 means the model held more pages than MaxPages, which the parent reports as a
    // failure.
    return model->cachedPages() <= PagedTableModel::MaxPages ? 0 : 1;
}

void runMemoryScenario(Bench &bench)
{
    const QString scenario = QStringLiteral("memory of the open ledger after scrolling to the end");
    if (!bench.wanted(scenario))
        return;
    QTextStream(stderr) << scenario << " ..." << Qt::endl;
    QProcess probe;
    // Starts this same executable with --probe-memory and the folder as its arguments.
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--probe-memory"), bench.books().folder});
    // -1 means waiting with no timeout.
    const bool finished = probe.waitForFinished(-1);
    bool ok = false;
    // The child's standard output must be just the kilobyte count; trimmed() drops the newline
    // after it.
    const qint64 kb = probe.readAllStandardOutput().trimmed().toLongLong(&ok);
    bench.expect(finished && probe.exitCode() == 0 && ok,
                 QStringLiteral("the memory probe failed (exit %1): ").arg(probe.exitCode()) +
                     QString::fromLocal8Bit(probe.readAllStandardError()));
    // The figure is passed in megabytes: 51200 kB becomes 50.
    bench.memory(scenario, kb / 1024.0, 64);
}

} // namespace kalmira::bench
