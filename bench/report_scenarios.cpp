// The profit calculation, the CSV export and the printed income register at
// scale, each against the least work the same result needs.
#include "scenarios.h"

#include "bench_support.h"

#include "exchange/hatarolt_export.h"
#include "exchange/html_page.h"
#include "foundation/database.h"
#include "foundation/paged_table_model.h"
#include "foundation/schema.h"
#include "reports/nyereseg_szamitas.h"
#include "reports/registers.h"
#include "reports/report_document.h"
#include "reports/ui/report_output.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace kalmira::bench {
namespace {

// Every period there is, as the profit calculation and the registers take them.
const QString kFrom = QStringLiteral("000000");
const QString kTo = QStringLiteral("999999");

// One grouped query per table; the baseline runs all four, and the setup collects the periods they
// return.
const char *const kProfitQueries[] = {
    "SELECT idoszak, SUM(adoalap) FROM bevetel GROUP BY idoszak",
    "SELECT idoszak, SUM(ft_fizetve) FROM ado GROUP BY idoszak",
    "SELECT idoszak, SUM(ft_fizetve) FROM jarulek GROUP BY idoszak",
    "SELECT idoszak, SUM(osszeg) FROM kiadas GROUP BY idoszak",
};

void profit(Bench &bench, Database &db, RawDb &raw)
{
    double income = 0;
    qint64 periods = 0;
    {
        // A period that appears in several tables is counted once, matching one row per period in
        // tmp_nyereseg.
        QStringList seen;
        for (const char *sql : kProfitQueries)
            raw.each(QString::fromLatin1(sql), [&](sqlite3_stmt *row) {
                const QString period = columnText(row, 0);
                if (!seen.contains(period))
                    seen << period;
            });
        periods = seen.size();
        // The expected income total is computed outside the timing, as is the period count.
        income = raw.real(QStringLiteral("SELECT SUM(adoalap) FROM bevetel"));
    }
    bench.compare(
        QStringLiteral("profit calculation for all years"), 1.5, 0,
        [&] {
            Stopwatch clock;
            // Fills tmp_nyereseg, which is read back below to check the period count and the
            // income total.
            NyeresegSzamitas(db, kFrom, kTo);
            const double ms = clock.ms();
            bench.expectEqual(
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_nyereseg")).toLongLong(),
                periods, QStringLiteral("periods calculated"));
            const double total =
                db.scalar(QStringLiteral("SELECT SUM(bevetel) FROM tmp_nyereseg")).toDouble();
            // A tolerance of one unit allows for differences in floating-point summation.
            bench.expect(std::abs(total - income) < 1, QStringLiteral("income %1 instead of %2")
                                                           .arg(total, 0, 'f', 0)
                                                           .arg(income, 0, 'f', 0));
            return ms;
        },
        [&] {
            Stopwatch clock;
            double sum = 0;
            for (const char *sql : kProfitQueries)
                raw.each(QString::fromLatin1(sql),
                         [&](sqlite3_stmt *row) { sum += sqlite3_column_double(row, 1); });
            const double ms = clock.ms();
            consume(qint64(sum));
            return ms;
        });
}

// Counts newline bytes in 1 MiB chunks; returns -1 if the file cannot be opened, and a final line
// without a newline is not counted.
qint64 linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 20);
        lines += chunk.count('\n');
    }
    return lines;
}

// What `sqlite3 -csv` does: every value as the engine's text, separated,
// quoted only where it must be.
qint64 writePlainCsv(RawDb &raw, const QString &sql, const QString &path)
{
    // Binary mode, so the "\r\n" endings are written unchanged.
    std::FILE *out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return -1;
    // Returns the number of rows visited.
    const qint64 rows = raw.each(sql, [&](sqlite3_stmt *row) {
        const int columns = sqlite3_column_count(row);
        for (int i = 0; i < columns; ++i) {
            if (i > 0)
                std::fputc(';', out);
            // A NULL value yields a null pointer and becomes an empty field; its separator has
            // already been written.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, i));
            if (!text)
                continue;
            const int length = sqlite3_column_bytes(row, i);
            bool quote = false;
            // Quoted only when the value contains ;, ", CR or LF: a;b becomes "a;b", and 5"x
            // becomes "5""x" with the inner quote doubled.
            for (int c = 0; c < length && !quote; ++c)
                quote = text[c] == ';' || text[c] == '"' || text[c] == '\n' || text[c] == '\r';
            if (!quote) {
                std::fwrite(text, 1, size_t(length), out);
                continue;
            }
            std::fputc('"', out);
            for (int c = 0; c < length; ++c) {
                if (text[c] == '"')
                    std::fputc('"', out);
                std::fputc(text[c], out);
            }
            std::fputc('"', out);
        }
        std::fputs("\r\n", out);
    });
    std::fclose(out);
    return rows;
}

void csvExport(Bench &bench, Database &db, RawDb &raw)
{
    const qint64 rows = bench.books().income;
    QStringList fields;
    for (const schema::Field &field : schema::table(QStringLiteral("bevetel")).fields)
        fields << field.name;
    // The baseline reads every row of every period, ordered by the first column.
    const QString sql = QStringLiteral("SELECT * FROM bevetel WHERE idoszak BETWEEN '%1' AND '%2' "
                                       "ORDER BY 1")
                            .arg(kFrom, kTo);
    bench.compare(
        QStringLiteral("CSV export of the income ledger"), 1.5, 0,
        [&] {
            QTemporaryDir out;
            const QString path = out.filePath(QStringLiteral("bevetelek.csv"));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            Stopwatch clock;
            ExportDataset dataset =
                exportDataset(db, openRegister(db, RegisterKind::Bevetel, kFrom, kTo),
                              registerOf(RegisterKind::Bevetel).sourceTables);
            HataroltOptions options;
            // The double-quote character matches the baseline, and every field is ticked.
            options.quote = QLatin1Char('"');
            options.ticked = fields;
            const HataroltResult result = writeHatarolt(dataset, options, file);
            file.close();
            const double ms = clock.ms();
            bench.expectEqual(result.rows, rows, QStringLiteral("rows written"));
            // The file must have one line more than there are rows: 1,000,001 lines for a million
            // rows.
            bench.expectEqual(linesOf(path), rows + 1, QStringLiteral("lines of the file"));
            return ms;
        },
        [&] {
            QTemporaryDir out;
            const QString path = out.filePath(QStringLiteral("bevetelek.csv"));
            Stopwatch clock;
            const qint64 written = writePlainCsv(raw, sql, path);
            const double ms = clock.ms();
            bench.expectEqual(written, rows, QStringLiteral("baseline rows"));
            return ms;
        },
        true, 3);
}

// The first rows of the income ledger, as the grid shows them (every field,
// in number order) and as an export reads them.
const QString kFirstRows = QStringLiteral("bevetel<=:pelso");

// The page writer on the grid's view of the first rows against the CSV
// writer on the same rows: a page is the CSV line dressed in markup, so it
// may cost what the markup costs, not more.
void htmlExport(Bench &bench, Database &db)
{
    // A tenth of the income rows: 100,000 at the default size.
    const qint64 rows = bench.books().income / 10;
    const schema::Table &table = schema::table(QStringLiteral("bevetel"));
    QList<ModelColumn> columns;
    HtmlLayout layout{QStringLiteral("Bevételek"), {}, 0, QStringLiteral("osszeg;adoalap")};
    QStringList fields;
    for (const schema::Field &field : table.fields) {
        columns << ModelColumn{field.name, {}};
        layout.columns << HtmlColumn{field.name, field.title(), 80};
        // The grid width is the sum of the columns, 80 for each field.
        layout.gridWidth += 80;
        fields << field.name;
    }
    // Keys up to rows are kept; with keys starting at 1 that is exactly rows rows.
    const QVariantMap first{{QStringLiteral("pelso"), rows}};
    // The closing line of the page, in the page's code page.
    const QByteArray closing = QStringLiteral("Összesen %1 sor.").arg(rows).toLatin1();
    bench.compare(
        QStringLiteral("HTML export of 100,000 rows"), 2, 0,
        [&] {
            QTemporaryDir out;
            const QString path = out.filePath(QStringLiteral("bevetel.html"));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            Stopwatch clock;
            PagedTableModel model(db, table, columns);
            // The base filter is set before refresh, so the model holds only the first rows when
            // the page is written.
            model.setBaseFilter(kFirstRows, first);
            model.refresh();
            const int written = writeHtmlPage(file, model, layout, QDateTime::currentDateTime());
            file.close();
            const double ms = clock.ms();
            bench.expectEqual(qint64(written), rows, QStringLiteral("rows of the page"));
            file.open(QIODevice::ReadOnly);
            const QByteArray page = file.readAll();
            // A row for every ledger row, the titles and the totals.
            bench.expectEqual(qint64(page.count("  <tr>")), rows + 2,
                              QStringLiteral("table rows of the page"));
            bench.expect(page.contains(closing),
                         QStringLiteral("the page names no %1 rows").arg(rows));
            return ms;
        },
        [&] {
            QTemporaryDir out;
            const QString path = out.filePath(QStringLiteral("bevetel.csv"));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            Stopwatch clock;
            QSqlQuery query = db.prepare(QStringLiteral("SELECT * FROM bevetel WHERE ") +
                                         kFirstRows + QStringLiteral(" ORDER BY bevetel"));
            query.bindValue(QStringLiteral(":pelso"), rows);
            db.execPrepared(query);
            ExportDataset dataset = exportDataset(db, std::move(query), {table.name});
            HataroltOptions options;
            options.ticked = fields;
            const HataroltResult result = writeHatarolt(dataset, options, file);
            file.close();
            const double ms = clock.ms();
            bench.expectEqual(result.rows, rows, QStringLiteral("rows of the CSV file"));
            return ms;
        },
        true, 3);
}

// The income register of the first rows, laid out and written as PDF.
int reportPages(Database &db, int rows, const QString &path)
{
    const RegisterDescription &described = registerOf(RegisterKind::Bevetel);
    // The row limit is bound as a parameter together with the full period range.
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT * FROM bevetel WHERE idoszak BETWEEN :pido1 AND :pido2 ORDER BY 1 "
                       "LIMIT :prows"),
        {{QStringLiteral("pido1"), kFrom},
         {QStringLiteral("pido2"), kTo},
         {QStringLiteral("prows"), rows}});
    report::ReportDocument document(described.layout, report::ReportData(query, described.layout),
                                    frameValues(db, kFrom, kTo));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !report::writePdf(document, file))
        return -1;
    // Returns -1 when the file cannot be written, the PDF fails, or fewer rows came back than
    // asked for; otherwise returns the page count.
    return document.data().rowCount() == rows ? document.pageCount() : -1;
}

void pdfReport(Bench &bench, Database &db)
{
    // 100,000 rows at the default size, 10,000 in the quick run.
    const int rows = int(bench.books().income / 10);
    // 10,000 rows gives parts of 100, so 100 parts cover the same rows as one large report when
    // rows divides by 100; it is never below one row.
    const int part = std::max(1, rows / 100);
    int pages = 0;
    bench.compare(
        QStringLiteral("income report to PDF"), 1.2, 0,
        [&] {
            QTemporaryDir out;
            Stopwatch clock;
            pages = reportPages(db, rows, out.filePath(QStringLiteral("bevetel.pdf")));
            const double ms = clock.ms();
            bench.expect(pages > 0, QStringLiteral("the report of %1 rows failed").arg(rows));
            return ms;
        },
        [&] {
            QTemporaryDir out;
            int partPages = 0;
            Stopwatch clock;
            for (int i = 0; i < 100; ++i)
                partPages += reportPages(db, part, out.filePath(QStringLiteral("part.pdf")));
            const double ms = clock.ms();
            bench.expect(partPages >= 100, QStringLiteral("a report of %1 rows failed").arg(part));
            return ms;
        },
        true, 3);
}

} // namespace

void runReportScenarios(Bench &bench)
{
    // One Database and one RawDb serve all four scenarios, which run in this order.
    Database db(QStringLiteral("bench-reports"));
    db.open(bench.books().folder);
    RawDb raw(bench.books().dbPath());
    profit(bench, db, raw);
    csvExport(bench, db, raw);
    htmlExport(bench, db);
    pdfReport(bench, db);
}

} // namespace kalmira::bench
