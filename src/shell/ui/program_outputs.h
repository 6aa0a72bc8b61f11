#pragma once

#include "ledgers/ui/ledger_outputs.h"
#include "reports/ui/print_registers.h"

namespace kalmira {

class Database;

// The ledgers' outputs as the program makes them: the registers of the
// report part and the HTML page of the exchange part.
class ProgramOutputs final : public LedgerOutputs
{
public:
    explicit ProgramOutputs(Database &db);

    void printRegister(QWidget *parent, Register which, const QString &tol, const QString &ig,
                       int tipus) override;
    void exportHtml(QTableView *grid, const QString &title, const QString &summedFields) override;

    // What the report runners work with: the books and the CSV export window.
    const ReportContext &reports() const { return m_reports; }

private:
    ReportContext m_reports;
};

} // namespace kalmira
