#include "shell/ui/program_outputs.h"

#include "exchange/ui/grid2html.h"
#include "reports/ui/ledger_reports.h"
#include "reports/ui/obligation_reports.h"

namespace kalmira {

void ProgramOutputs::printRegister(QWidget *parent, Register which, const QString &tol,
                                   const QString &ig, int tipus)
{
    switch (which) {
    case Register::Bevetel:
        printBevetel(m_db, tol, ig, parent);
        break;
    case Register::Kiadas:
        printKiadas(m_db, tol, ig, parent);
        break;
    case Register::Ado:
        PrintAdo(parent, m_db, tol, ig, tipus);
        break;
    case Register::Jarulek:
        PrintJarulek(parent, m_db, tol, ig, tipus);
        break;
    }
}

void ProgramOutputs::exportHtml(QTableView *grid, const QString &title, const QString &summedFields)
{
    Grid2HtmlExport(grid, title, summedFields);
}

} // namespace kalmira
