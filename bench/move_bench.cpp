// kalmira_move_bench <data folder> <postgresql://user@host:port/database>
// Times moving the folder's books into the empty server database and back
// into a new temporary folder, and compares the row counts and amount sums of
// every table on all three.
#include "foundation/database.h"
#include "maintenance/books_move.h"
#include "maintenance/maintenance_progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// A progress sink whose every callback does nothing, so the moves run without reporting.
class Quiet final : public kalmira::MaintenanceProgress
{
public:
    void setMaximum(int) override {}
    void stepIt() override {}
    void setStatus(const QString &) override {}
    void reset() override {}
};

} // namespace

int main(int argc, char *argv[])
{
    using namespace kalmira;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    BooksLocation server;
    // The server argument must parse and name a server location; otherwise the usage line is
    // printed and the exit code is 2. The folder argument is not checked here.
    if (argc < 3 || !BooksLocation::fromText(QString::fromLocal8Bit(argv[2]), server) ||
        !server.isServer()) {
        out << "usage: kalmira_move_bench <data folder> <postgresql://user@host:port/database>"
            << Qt::endl;
        return 2;
    }
    try {
        Quiet progress;
        Database source(QStringLiteral("forras"));
        source.open(BooksLocation::inFolder(QString::fromLocal8Bit(argv[1])));
        // The source is tallied before any move, and this tally is the reference for both later
        // comparisons.
        const QList<TableTally> original = tallyBooks(source);

        QElapsedTimer clock;
        clock.start();
        Database there(QStringLiteral("kiszolgalo"));
        // Any outcome other than Moved is reported as the server already holding books and ends
        // with exit code 1.
        if (moveBooks(source, server, there, progress) != MoveOutcome::Moved) {
            out << "the server database already holds books" << Qt::endl;
            return 1;
        }
        // restart() returns the elapsed milliseconds and resets the clock, so 12500 ms becomes
        // 12.5 s for the first move alone.
        const double toServer = clock.restart() / 1000.0;

        // The server database is opened here, before it becomes the source of the move back.
        there.open(server);
        QTemporaryDir folder;
        Database back(QStringLiteral("vissza"));
        moveBooks(there, BooksLocation::inFolder(folder.path()), back, progress);
        // This time also includes opening the server database and creating the temporary folder.
        const double fromServer = clock.elapsed() / 1000.0;
        back.open(BooksLocation::inFolder(folder.path()));

        // Both copies must match the original tally for the counts and sums to agree; only the
        // original tally is printed.
        const bool same = tallyBooks(there) == original && tallyBooks(back) == original;
        for (const TableTally &tally : original) {
            out << tally.table << ": " << tally.rows << " rows";
            for (double sum : tally.sums)
                out << QString::asprintf(" %.2f", sum);
            out << Qt::endl;
        }
        out << QString::asprintf("to the server %.1f s, back %.1f s; counts and sums %s", toServer,
                                 fromServer, same ? "agree" : "DIFFER")
            << Qt::endl;
        return same ? 0 : 1;
    } catch (const Error &error) {
        out << error.text() << Qt::endl;
        return 1;
    }
}
