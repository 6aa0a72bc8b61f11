// kalmira_report_bench <data folder> [from to]
// Times the income register on books the sample-data generator made: reading
// the rows into the report, opening the preview (its first page drawn), the
// PDF of every page, and the same rows as a CSV file. Run it with
// QT_QPA_PLATFORM=offscreen where there is no screen.
#include "exchange/hatarolt_export.h"
#include "foundation/database.h"
#include "reports/registers.h"
#include "reports/ui/report_output.h"
#include "reports/ui/report_preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

namespace {

// Processor time of the process, which other work on the machine does not stretch.
qint64 cpuMs()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: kalmira_report_bench <data folder> [from to]" << Qt::endl;
        return 2;
    }
    const QString tol = argc > 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("000000");
    const QString ig = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("999999");
    using namespace kalmira;
    Database db(QStringLiteral("bench"));
    db.open(QString::fromLocal8Bit(argv[1]));
    const RegisterDescription &income = registerOf(RegisterKind::Bevetel);
    QTemporaryDir folder;
    QElapsedTimer clock;

    clock.start();
    qint64 cpu = cpuMs();
    QSqlQuery query = openRegister(db, RegisterKind::Bevetel, tol, ig);
    const report::ReportDocument document(income.layout, report::ReportData(query, income.layout),
                                          frameValues(db, tol, ig));
    const qint64 loaded = clock.elapsed();
    {
        report::ReportPreview preview(document, QStringLiteral("bevetelek.pdf"));
        preview.show();
        QApplication::processEvents();
    }
    const qint64 previewed = clock.elapsed();
    out << document.data().rowCount() << " rows, " << document.pageCount() << " pages" << Qt::endl;
    out << "rows read and paged: " << loaded << " ms; preview open: " << previewed << " ms ("
        << cpuMs() - cpu << " ms CPU)" << Qt::endl;

    clock.restart();
    cpu = cpuMs();
    QFile pdf(folder.filePath(QStringLiteral("bevetelek.pdf")));
    pdf.open(QIODevice::WriteOnly);
    report::writePdf(document, pdf);
    pdf.close();
    out << "PDF: " << clock.elapsed() << " ms (" << cpuMs() - cpu << " ms CPU), "
        << pdf.size() / 1024 << " KiB" << Qt::endl;

    clock.restart();
    cpu = cpuMs();
    ExportDataset dataset =
        exportDataset(db, openRegister(db, RegisterKind::Bevetel, tol, ig), income.sourceTables);
    HataroltOptions options;
    for (const ExportField &field : dataset.fields)
        options.ticked << field.name;
    QFile csv(folder.filePath(QStringLiteral("bevetelek.csv")));
    csv.open(QIODevice::WriteOnly);
    const qint64 counted = countRows(dataset);
    writeHatarolt(dataset, options, csv);
    csv.close();
    out << "CSV: " << clock.elapsed() << " ms (" << cpuMs() - cpu << " ms CPU) for " << counted
        << " rows, " << csv.size() / 1024 << " KiB" << Qt::endl;
    return 0;
}
