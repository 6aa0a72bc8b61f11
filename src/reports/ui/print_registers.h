#pragma once

#include "exchange/hatarolt_export.h"

#include <QString>

#include <functional>

class QWidget;

namespace kalmira {

class Database;

// What the report runners need from the program: the books, and the
// delimited export that writes a report's query as a CSV file.
struct ReportContext
{
    using CsvExport =
        std::function<void(QWidget *parent, ExportDataset &dataset, const QString &proposedName)>;
    Database &db;
    CsvExport csv;
};

// The printed registers for a range of periods ("yyyymm", both ends
// included). Each asks where the report goes (preview, printer, CSV file) and
// produces it there. They read the tables themselves: a ledger window's
// filter and order do not apply. Storage failures are thrown as Error.
void PrintBevetel(QWidget *parent, const ReportContext &context, const QString &tol,
                  const QString &ig);
void PrintKiadas(QWidget *parent, const ReportContext &context, const QString &tol,
                 const QString &ig);
// The rows of one tax or contribution type.
void PrintAdo(QWidget *parent, const ReportContext &context, const QString &tol, const QString &ig,
              int adotip);
void PrintJarulek(QWidget *parent, const ReportContext &context, const QString &tol,
                  const QString &ig, int jarulektip);
// tmp_nyereseg as NyeresegSzamitas left it, headed by the range it was calculated for.
void PrintNyereseg(QWidget *parent, const ReportContext &context, const QString &tol,
                   const QString &ig);

} // namespace kalmira
