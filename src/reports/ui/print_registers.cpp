/*
 * Runs the five printed registers through one shared routine. Each public entry point names its
 * register kind and passes the period range, plus the type for tax and contribution registers. The
 * routine opens the register query, gathers the page-frame values and asks where the output goes.
 * It then either hands the query to the context's CSV export or builds a report document that goes
 * to the default printer or into a preview dialog.
 */
#include "reports/ui/print_registers.h"

#include "reports/nyom_valaszt.h"
#include "reports/registers.h"
#include "reports/ui/report_output.h"
#include "reports/ui/report_preview.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

namespace kalmira {
namespace {

// Every register runs the same way: the query with its range bound and the
// firm for the page header first, then the user's choice of output.
void runRegister(QWidget *parent, const ReportContext &context, RegisterKind kind,
                 const QString &tol, const QString &ig, std::optional<int> tipus = std::nullopt)
{
    const RegisterDescription &described = registerOf(kind);
    QSqlQuery query = openRegister(context.db, kind, tol, ig, tipus);
    const report::FrameValues frame = frameValues(context.db, tol, ig);

    // The query and frame values are read before this question, so a storage failure is thrown
    // before the user is asked anything.
    const int choice = InputNyomValaszt();
    if (choice == Excelbe) {
        // Without a CSV handler in the context, the export choice does nothing and the opened
        // query is dropped unused.
        if (!context.csv)
            return;
        // The query is moved into the dataset, so nothing uses it after this branch.
        ExportDataset dataset = exportDataset(context.db, std::move(query), described.sourceTables,
                                              described.exportOrder);
        context.csv(parent, dataset, described.csvFileName);
        return;
    }
    // Any other returned value ends the run without output.
    if (choice != Nyomtataskep && choice != Nyomtatas)
        return;

    std::optional<report::ReportDocument> document;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the block ends, also when building the document
        // throws.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The document is built inside an optional so that its construction runs within the
        // wait-cursor scope while the document outlives that scope.
        document.emplace(described.layout, report::ReportData(query, described.layout), frame);
    }
    if (choice == Nyomtatas) {
        report::printOnDefaultPrinter(parent, *document);
        return;
    }
    // The proposed PDF name swaps the CSV name's extension: a csvFileName of "bevetel.csv" would
    // give "bevetel.pdf".
    report::ReportPreview preview(
        *document, QFileInfo(described.csvFileName).completeBaseName() + QStringLiteral(".pdf"),
        parent);
    preview.exec();
}

} // namespace

void PrintBevetel(QWidget *parent, const ReportContext &context, const QString &tol,
                  const QString &ig)
{
    runRegister(parent, context, RegisterKind::Bevetel, tol, ig);
}

void PrintKiadas(QWidget *parent, const ReportContext &context, const QString &tol,
                 const QString &ig)
{
    runRegister(parent, context, RegisterKind::Kiadas, tol, ig);
}

void PrintAdo(QWidget *parent, const ReportContext &context, const QString &tol, const QString &ig,
              int adotip)
{
    runRegister(parent, context, RegisterKind::Ado, tol, ig, adotip);
}

void PrintJarulek(QWidget *parent, const ReportContext &context, const QString &tol,
                  const QString &ig, int jarulektip)
{
    runRegister(parent, context, RegisterKind::Jarulek, tol, ig, jarulektip);
}

void PrintNyereseg(QWidget *parent, const ReportContext &context, const QString &tol,
                   const QString &ig)
{
    runRegister(parent, context, RegisterKind::Nyereseg, tol, ig);
}

} // namespace kalmira
