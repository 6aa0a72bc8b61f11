/*
 * Routes printing and HTML export to the exchange code: the constructor builds the reports object
 * from the database and HataroltExport, printRegister picks the print function for the register
 * kind and passes on the period, and exportHtml hands a grid to Grid2HtmlExport.
 */
#include "shell/ui/program_outputs.h"

#include "exchange/ui/grid2html.h"
#include "exchange/ui/hatarolt_window.h"

namespace kalmira {

ProgramOutputs::ProgramOutputs(Database &db) : m_reports{db, &HataroltExport} {}

void ProgramOutputs::printRegister(QWidget *parent, Register which, const QString &tol,
                                   const QString &ig, int tipus)
{
    switch (which) {
    case Register::Bevetel:
        PrintBevetel(parent, m_reports, tol, ig);
        break;
    case Register::Kiadas:
        PrintKiadas(parent, m_reports, tol, ig);
        break;
    case Register::Ado:
        // tipus is passed only to the tax and contribution registers; Bevetel and Kiadas ignore
        // it.
        PrintAdo(parent, m_reports, tol, ig, tipus);
        break;
    case Register::Jarulek:
        PrintJarulek(parent, m_reports, tol, ig, tipus);
        break;
    }
}

void ProgramOutputs::exportHtml(QTableView *grid, const QString &title, const QString &summedFields)
{
    Grid2HtmlExport(grid, title, summedFields);
}

} // namespace kalmira
