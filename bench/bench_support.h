#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace kalmira::bench {

// What the books a run works on hold, read from the books themselves.
struct Books
{
    QString folder; // holds kalmira.db
    qint64 income = 0;
    qint64 expense = 0;
    qint64 tax = 0;
    qint64 contribution = 0;
    QString openQuarter; // the first quarter not closed

    QString dbPath() const;
    static Books read(const QString &folder);
};

// Milliseconds since it was made or restarted.
class Stopwatch
{
public:
    Stopwatch() { m_timer.start(); }
    void restart() { m_timer.restart(); }
    double ms() const { return double(m_timer.nsecsElapsed()) / 1e6; }

private:
    QElapsedTimer m_timer;
};

// One line of the table.
struct Outcome
{
    QString scenario;
    double oursMs = 0;
    double baselineMs = 0;
    double target = 0;   // the largest ratio allowed
    double targetMs = 0; // the longest time allowed for ours, 0 when none
    bool memory = false; // a memory line: oursMb against targetMb
    double oursMb = 0;
    double targetMb = 0;

    double ratio() const { return baselineMs > 0 ? oursMs / baselineMs : 0; }
    bool met() const;
};

// Runs the scenarios and keeps their medians and every wrong result.
class Bench
{
public:
    Bench(Books books, int repetitions, QStringList only);

    const Books &books() const { return m_books; }
    int repetitions() const { return m_repetitions; }
    // Whether the scenario is to run (all, or those --only names).
    bool wanted(const QString &scenario) const;

    // Each function does its own preparation and returns the milliseconds
    // of the work measured. Ours and the baseline run in turn, repetitions
    // times each (at most maxRepetitions, for work of many seconds), after
    // one unmeasured run of each when warmUp is set.
    void compare(const QString &scenario, double target, double targetMs,
                 const std::function<double()> &ours, const std::function<double()> &baseline,
                 bool warmUp = true, int maxRepetitions = 1000);
    void memory(const QString &scenario, double oursMb, double targetMb);

    // A result that is not what the books say: the run fails.
    void expect(bool ok, const QString &what);
    template <typename A, typename B>
    void expectEqual(const A &actual, const B &expected, const QString &what)
    {
        expect(actual == expected, what + QStringLiteral(": %1 instead of %2")
                                              .arg(QVariant::fromValue(actual).toString(),
                                                   QVariant::fromValue(expected).toString()));
    }

    const QList<Outcome> &outcomes() const { return m_outcomes; }
    const QStringList &failures() const { return m_failures; }

    QString table() const;
    QByteArray json() const;

private:
    Books m_books;
    int m_repetitions;
    QStringList m_only;
    QString m_current;
    QList<Outcome> m_outcomes;
    QStringList m_failures;
};

// A copy of the books' database in a folder of its own, removed with it; for
// the scenarios that change the books.
class BooksCopy
{
public:
    explicit BooksCopy(const Books &books);
    ~BooksCopy();
    BooksCopy(const BooksCopy &) = delete;
    BooksCopy &operator=(const BooksCopy &) = delete;
    QString folder() const { return m_folder; }
    QString dbPath() const;

private:
    QString m_folder;
};

// A plain connection through the SQLite C API, as any program would open
// one: the Hungarian collation the statements name and the same durability
// as the program's connection, nothing else.
class RawDb
{
public:
    explicit RawDb(const QString &path);
    ~RawDb();
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    sqlite3 *handle() const { return m_db; }
    void exec(const QString &sql);
    // The first column of the first row.
    qint64 integer(const QString &sql);
    double real(const QString &sql);
    // Steps through the statement; row is called with it for every row.
    // Returns the number of rows.
    qint64 each(const QString &sql, const std::function<void(sqlite3_stmt *)> &row = {});
    // Every column of every row read as text, as a screen or a file shows it.
    qint64 readAsText(const QString &sql, QList<qint64> *firstColumn = nullptr);

private:
    sqlite3 *m_db = nullptr;
};

// A text column of a row the raw connection read; null for NULL.
QString columnText(sqlite3_stmt *row, int column);

// Keeps the compiler from dropping work whose result is only measured.
void consume(qint64 value);

// The resident memory of this process, in kilobytes.
qint64 residentKb();

// The median of the values (the upper one of the middle two).
double median(QList<double> values);

} // namespace kalmira::bench
