/*
 * Holds the measuring machinery the scenario files share. Books reads row counts and the first
 * open quarter from a data folder's database. Bench runs each scenario's own and baseline
 * functions in turn, keeps their medians as Outcome rows, gathers wrong results, and renders
 * everything as a Markdown table or JSON. RawDb is a bare SQLite connection that serves both as
 * baseline and as checker of results, and BooksCopy gives a scenario that changes the books a
 * throwaway copy of the database. consume, residentKb and median support the timings and the
 * memory line.
 */
#include "bench_support.h"

#include "foundation/database.h"
#include "foundation/error.h"
#include "foundation/hu_collation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <unistd.h>

namespace kalmira::bench {

QString Books::dbPath() const
{
    return QDir(folder).filePath(QString::fromLatin1(Database::FileName));
}

// RawDb opens without the create flag, so a folder that lacks the database throws instead of
// leaving an empty file behind.
Books Books::read(const QString &folder)
{
    Books books;
    books.folder = folder;
    RawDb db(books.dbPath());
    books.income = db.integer(QStringLiteral("SELECT COUNT(*) FROM bevetel"));
    books.expense = db.integer(QStringLiteral("SELECT COUNT(*) FROM kiadas"));
    books.tax = db.integer(QStringLiteral("SELECT COUNT(*) FROM ado"));
    books.contribution = db.integer(QStringLiteral("SELECT COUNT(*) FROM jarulek"));
    // MIN compares quarters as text; with no open row it yields NULL, columnText turns that into a
    // null string, and closeQuarter takes an empty openQuarter as no open quarter.
    QString open;
    db.each(QStringLiteral("SELECT MIN(negyedev) FROM bevetel WHERE lezarva='N'"),
            [&](sqlite3_stmt *row) { open = columnText(row, 0); });
    books.openQuarter = open;
    return books;
}

// A memory line passes when the measured MB is at most the target. A time line needs the ratio
// within target and, when targetMs is set, ours within it: 30 ms against 20 ms gives 1.5, met for
// a target of 1.5. A baseline of 0 makes the ratio 0, which passes the ratio test.
bool Outcome::met() const
{
    if (memory)
        return oursMb <= targetMb;
    return ratio() <= target && (targetMs <= 0 || oursMs <= targetMs);
}

// Repetitions below 1 are raised to 1, so compare always measures at least once.
Bench::Bench(Books books, int repetitions, QStringList only)
    : m_books(std::move(books)), m_repetitions(std::max(1, repetitions)), m_only(std::move(only))
{
}

// With no --only names every scenario runs; otherwise a case-insensitive substring of any one name
// is enough, so --only INDEX selects "index rebuild".
bool Bench::wanted(const QString &scenario) const
{
    if (m_only.isEmpty())
        return true;
    return std::any_of(m_only.begin(), m_only.end(), [&](const QString &part) {
        return scenario.contains(part, Qt::CaseInsensitive);
    });
}

void Bench::compare(const QString &scenario, double target, double targetMs,
                    const std::function<double()> &ours, const std::function<double()> &baseline,
                    bool warmUp, int maxRepetitions)
{
    if (!wanted(scenario))
        return;
    QTextStream(stderr) << scenario << " ..." << Qt::endl;
    // Set before either function runs, so every expect they make is prefixed with this scenario's
    // name.
    m_current = scenario;
    QList<double> oursMs;
    QList<double> baselineMs;
    try {
        // Warm-up times are thrown away, but any expect failing inside them still counts.
        if (warmUp) {
            ours();
            baseline();
        }
        // Ours runs before the baseline in each repetition; with 5 requested and maxRepetitions 3,
        // each side runs 3 times.
        for (int i = 0; i < std::min(m_repetitions, maxRepetitions); ++i) {
            oursMs << ours();
            baselineMs << baseline();
        }
    } catch (const Error &error) {
        expect(false, error.text());
        return;
    }
    Outcome outcome;
    outcome.scenario = scenario;
    outcome.oursMs = median(oursMs);
    outcome.baselineMs = median(baselineMs);
    outcome.target = target;
    outcome.targetMs = targetMs;
    m_outcomes << outcome;
}

void Bench::memory(const QString &scenario, double oursMb, double targetMb)
{
    Outcome outcome;
    outcome.scenario = scenario;
    outcome.memory = true;
    outcome.oursMb = oursMb;
    outcome.targetMb = targetMb;
    m_outcomes << outcome;
}

void Bench::expect(bool ok, const QString &what)
{
    if (ok)
        return;
    const QString line = m_current.isEmpty() ? what : m_current + QStringLiteral(": ") + what;
    // Each distinct line is kept and printed once, so a check that fails in every repetition is
    // reported a single time.
    if (!m_failures.contains(line)) {
        m_failures << line;
        QTextStream(stderr) << "WRONG " << line << Qt::endl;
    }
}

namespace {

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString targetText(const Outcome &outcome)
{
    if (outcome.memory)
        return QStringLiteral("< %1 MB").arg(outcome.targetMb);
    QString text = QStringLiteral("<= %1").arg(outcome.target);
    if (outcome.targetMs > 0)
        text += QStringLiteral(", < %1 ms").arg(outcome.targetMs);
    return text;
}

} // namespace

// Times under 100 ms get two decimals, longer ones none: 12.345 prints as 12.35 and 250.7 as 251.
// Memory lines leave the baseline and ratio cells empty.
QString Bench::table() const
{
    QStringList lines;
    lines << QStringLiteral("| scenario | ours | baseline | ratio | target | met |")
          << QStringLiteral("|---|---:|---:|---:|---|---|");
    for (const Outcome &o : m_outcomes) {
        const QString met = o.met() ? QStringLiteral("yes") : QStringLiteral("NO");
        if (o.memory)
            lines << QStringLiteral("| %1 | %2 MB | | | %3 | %4 |")
                         .arg(o.scenario, number(o.oursMb, 1), targetText(o), met);
        else
            lines << QStringLiteral("| %1 | %2 ms | %3 ms | %4 | %5 | %6 |")
                         .arg(o.scenario, number(o.oursMs, o.oursMs < 100 ? 2 : 0),
                              number(o.baselineMs, o.baselineMs < 100 ? 2 : 0),
                              number(o.ratio(), 2), targetText(o), met);
    }
    return lines.join(QLatin1Char('\n'));
}

// target_ms is left out when there is no time limit; memory rows carry only their two MB values.
QByteArray Bench::json() const
{
    QJsonArray rows;
    for (const Outcome &o : m_outcomes) {
        QJsonObject row{{QStringLiteral("scenario"), o.scenario}};
        if (o.memory) {
            row.insert(QStringLiteral("ours_mb"), o.oursMb);
            row.insert(QStringLiteral("target_mb"), o.targetMb);
        } else {
            row.insert(QStringLiteral("ours_ms"), o.oursMs);
            row.insert(QStringLiteral("baseline_ms"), o.baselineMs);
            row.insert(QStringLiteral("ratio"), o.ratio());
            row.insert(QStringLiteral("target"), o.target);
            if (o.targetMs > 0)
                row.insert(QStringLiteral("target_ms"), o.targetMs);
        }
        rows.append(row);
    }
    return QJsonDocument(rows).toJson();
}

// The new folder sits beside the books folder and is named after the process id and a counter.
// Names already taken are skipped, and after 1002 tries the constructor gives up. Only the
// database file is copied.
BooksCopy::BooksCopy(const Books &books)
{
    // Beside the books, on the same disk, so the copy costs what it costs there.
    QDir parent(QFileInfo(books.folder).absolutePath());
    for (int i = 0;; ++i) {
        const QString name =
            QStringLiteral("copy-%1-%2").arg(QCoreApplication::applicationPid()).arg(i);
        if (!parent.exists(name) && parent.mkdir(name)) {
            m_folder = parent.filePath(name);
            break;
        }
        if (i > 1000)
            throw Error(QStringLiteral("Nem hozható létre munkamappa: ") + parent.path());
    }
    if (!QFile::copy(books.dbPath(), dbPath()))
        throw Error(QStringLiteral("Nem másolható: ") + books.dbPath());
}

BooksCopy::~BooksCopy()
{
    // Removes the folder together with the copy and anything a scenario left in it.
    QDir(m_folder).removeRecursively();
}

QString BooksCopy::dbPath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(Database::FileName));
}

RawDb::RawDb(const QString &path)
{
    // sqlite3_open_v2 usually hands back a handle even on failure, so the message is read from it
    // before it is closed.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        throw Error(QStringLiteral("Nem nyitható meg: ") + path + QStringLiteral(" (") + text +
                    QLatin1Char(')'));
    }
    // The collation has to be registered on this connection before any statement that names it can
    // run.
    registerHuCollation(m_db);
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

RawDb::~RawDb()
{
    sqlite3_close(m_db);
}

void RawDb::exec(const QString &sql)
{
    each(sql);
}

qint64 RawDb::integer(const QString &sql)
{
    qint64 value = 0;
    bool first = true;
    // Only the first row's first column is kept, but every row is still stepped through; no row
    // gives 0, and a NULL value gives 0 as well.
    each(sql, [&](sqlite3_stmt *row) {
        if (first)
            value = sqlite3_column_int64(row, 0);
        first = false;
    });
    return value;
}

double RawDb::real(const QString &sql)
{
    double value = 0;
    bool first = true;
    each(sql, [&](sqlite3_stmt *row) {
        if (first)
            value = sqlite3_column_double(row, 0);
        first = false;
    });
    return value;
}

// Runs each statement in sql in turn, with tail pointing past the one just prepared. Rows from all
// of the statements are counted and handed to row. If the statement after the last one is only
// white space, it prepares to null and is skipped. Statements that come before a failing one have
// already run, and the failing one is finalized before its step error is thrown.
qint64 RawDb::each(const QString &sql, const std::function<void(sqlite3_stmt *)> &row)
{
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    qint64 rows = 0;
    while (tail && *tail) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, -1, &statement, &tail) != SQLITE_OK)
            throw Error(QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(": ") + sql);
        if (!statement)
            continue; // white space after the last statement
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
            if (row)
                row(statement);
        }
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE)
            throw Error(QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(": ") + sql);
    }
    return rows;
}

qint64 RawDb::readAsText(const QString &sql, QList<qint64> *firstColumn)
{
    qint64 characters = 0;
    // sqlite3_column_text makes SQLite convert every value to text. The byte lengths are summed
    // and passed to consume, so the conversion is not skipped as unused.
    const qint64 rows = each(sql, [&](sqlite3_stmt *row) {
        const int columns = sqlite3_column_count(row);
        for (int i = 0; i < columns; ++i) {
            sqlite3_column_text(row, i);
            characters += sqlite3_column_bytes(row, i);
        }
        if (firstColumn)
            *firstColumn << sqlite3_column_int64(row, 0);
    });
    consume(characters);
    return rows;
}

QString columnText(sqlite3_stmt *row, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(row, column)) : QString();
}

namespace {
// Being volatile, each write really happens, so the sums handed to consume count as used.
volatile qint64 g_consumed = 0;
}

void consume(qint64 value)
{
    g_consumed = g_consumed + value;
}

// The second field of /proc/self/statm is the count of resident pages, scaled by the page size in
// KB: 25600 pages of 4 KB give 102400. Returns 0 when the file cannot be read.
qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// An empty list gives 0. Sorting works on the copy passed in; for 4,1,3,2 the sorted index 2 gives
// 3.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace kalmira::bench
