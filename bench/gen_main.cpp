// kalmira_gen <folder> [--quick] [--income N] [--expense N] [--tax N] [--contribution N]
//            [--from yyyy-MM-dd] [--seed N]
// Writes a data folder with realistic books: by default 1,000,000 income
// rows, 200,000 expenses and 100,000 rows in each obligation ledger over ten
// years, the quarters before the last tenth of the income closed. The same
// seed gives the same books.
#include "gen_options.h"
#include "sample_data_lib.h"

#include "foundation/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    kalmira::bench::SampleSize size = kalmira::bench::defaultSize();
    QString error;
    if (!kalmira::bench::takeSizeOptions(args, size, error) || args.size() != 1) {
        QTextStream(stderr)
            << (error.isEmpty() ? QString() : error + QLatin1Char('\n'))
            << "usage: kalmira_gen <folder> [--quick] [--income N] [--expense N] [--tax N]"
               " [--contribution N] [--from yyyy-MM-dd] [--seed N]\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    try {
        QDir().mkpath(args[0]);
        kalmira::bench::createSampleDatabase(args[0], size);
    } catch (const kalmira::Error &failure) {
        QTextStream(stderr) << failure.text() << '\n';
        return 1;
    }
    QTextStream(stdout) << "income " << size.income << ", expense " << size.expense << ", tax "
                        << size.tax << ", contribution " << size.contribution << " rows in "
                        << timer.elapsed() << " ms\n";
    return 0;
}
