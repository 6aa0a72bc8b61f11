// kalmira_bench [--quick] [--income N ...] [--data FOLDER] [--reps N] [--json FILE]
//               [--only NAME,...] [--work DIR]
// Measures the program at scale against the least work the same result
// needs, on generated books (or those of --data): prints a table of medians
// and checks every result. Fails only on a wrong result, never on a time.
#include "bench_support.h"
#include "gen_options.h"
#include "sample_data_lib.h"
#include "scenarios.h"

#include "foundation/error.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

using namespace kalmira;
using namespace kalmira::bench;

namespace {

// Prints the error, when there is one, and the usage line to stderr. Returns 2, the exit code for
// a bad command line, apart from the 1 that run and main give for a wrong result or an error.
int usage(const QString &error)
{
    QTextStream err(stderr);
    if (!error.isEmpty())
        err << error << '\n';
    err << "usage: kalmira_bench [--quick] [--income N] [--expense N] [--tax N] [--contribution N]"
           " [--seed N] [--data FOLDER] [--reps N] [--json FILE] [--only NAME,...] [--work DIR]\n";
    return 2;
}

struct Options
{
    SampleSize size = defaultSize();
    QString data;
    QString json;
    QString work;
    QStringList only;
    int repetitions = 5;
};

// --quick only lowers the default of 5 repetitions to 3; a --reps handled in the loop below
// overrides it. Every entry still in args after takeSizeOptions is read as an option followed by
// its value, so a flag without a value, or an option named last, ends the parse with an error and
// main prints the usage.
std::optional<Options> readOptions(QStringList args, QString &error)
{
    Options options;
    if (args.contains(QStringLiteral("--quick")))
        options.repetitions = 3;
    if (!takeSizeOptions(args, options.size, error))
        return std::nullopt;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size()) {
            error = QStringLiteral("unknown or incomplete: ") + option;
            return std::nullopt;
        }
        const QString value = args[++i];
        if (option == QLatin1String("--data"))
            options.data = value;
        else if (option == QLatin1String("--json"))
            options.json = value;
        else if (option == QLatin1String("--work"))
            options.work = value;
        else if (option == QLatin1String("--only"))
            options.only = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (option == QLatin1String("--reps")) {
            bool ok = false;
            options.repetitions = value.toInt(&ok);
            // A count of 0, a negative or a non-number is refused here, before Bench could raise
            // it to 1.
            if (!ok || options.repetitions < 1) {
                error = QStringLiteral("not a count: ") + value;
                return std::nullopt;
            }
        } else {
            error = QStringLiteral("unknown option: ") + option;
            return std::nullopt;
        }
    }
    return options;
}

int run(const Options &options)
{
    QTextStream out(stdout);
    // Without --data, fresh books are generated into a Data folder inside a temporary directory,
    // under --work or else the system's temporary folder. generated owns that directory, so it is
    // removed when run returns or throws. With --data, those books are used as they are.
    std::optional<QTemporaryDir> generated;
    QString folder = options.data;
    if (folder.isEmpty()) {
        generated.emplace(QDir(options.work.isEmpty() ? QDir::tempPath() : options.work)
                              .filePath(QStringLiteral("kalmira-bench-XXXXXX")));
        if (!generated->isValid())
            throw Error(QStringLiteral("Nem hozható létre munkamappa."));
        folder = generated->filePath(QStringLiteral("Data"));
        QDir().mkpath(folder);
        Stopwatch clock;
        createSampleDatabase(folder, options.size);
        out << "generated " << options.size.income << " income, " << options.size.expense
            << " expense, " << options.size.tax << " tax, " << options.size.contribution
            << " contribution rows in " << qint64(clock.ms()) << " ms" << Qt::endl;
    }
    // The counts are read back from the database itself, so the header shows the true size of
    // --data books as well as of generated ones.
    Bench bench(Books::read(folder), options.repetitions, options.only);
    out << "books: " << bench.books().income << " income rows, " << bench.books().expense
        << " expenses, " << bench.books().tax << " tax rows, " << bench.books().contribution
        << " contribution rows; medians of " << bench.repetitions() << " runs" << Qt::endl;

    // Each group adds its rows and its wrong results to bench; the table, the JSON and the exit
    // code below depend only on what they leave there.
    runMemoryScenario(bench);
    runLedgerScenarios(bench);
    runCommandScenarios(bench);
    runReportScenarios(bench);

    out << '\n' << bench.table() << Qt::endl;
    if (!options.json.isEmpty()) {
        QFile file(options.json);
        // A file that cannot be opened or written throws after the table has been printed, and
        // main turns that into exit code 1.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bench.json()) < 0)
            throw Error(QStringLiteral("Nem írható: ") + options.json);
    }
    // Only wrong results make the run fail; a missed target shows as NO in the table but leaves
    // the exit code at 0.
    if (!bench.failures().isEmpty()) {
        out << "\nwrong results:\n" << bench.failures().join(QLatin1Char('\n')) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The report engine draws its pages with fonts; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before anything else runs, so every QLocale constructed later in the process defaults to
    // Hungarian.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QStringList args = QCoreApplication::arguments().mid(1);
    // Exactly two arguments beginning with --probe-memory bypass option parsing: the second goes
    // to probeScrollMemory, whose result becomes the exit code.
    if (args.size() == 2 && args[0] == QLatin1String("--probe-memory"))
        return probeScrollMemory(args[1]);
    QString error;
    const std::optional<Options> options = readOptions(args, error);
    if (!options)
        return usage(error);
    // Errors thrown while generating, reading or writing end here with their text on stderr; wrong
    // results do not throw, and run reports them itself.
    try {
        return run(*options);
    } catch (const Error &failure) {
        QTextStream(stderr) << failure.text() << Qt::endl;
        return 1;
    }
}
