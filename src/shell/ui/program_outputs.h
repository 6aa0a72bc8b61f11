#pragma once

#include "ledgers/ui/ledger_outputs.h"

namespace kalmira {

class Database;

// The ledgers' outputs as the program makes them: the registers of the
// report part and the HTML page of the exchange part.
class ProgramOutputs final : public LedgerOutputs
{
public:
    explicit ProgramOutputs(Database &db) : m_db(db) {}

    void printRegister(QWidget *parent, Register which, const QString &tol, const QString &ig,
                       int tipus) override;
    void exportHtml(QTableView *grid, const QString &title, const QString &summedFields) override;

private:
    Database &m_db;
};

} // namespace kalmira
