#pragma once

#include <QString>

class QTableView;
class QWidget;

namespace kalmira {

// What a ledger makes through other parts of the program: its printed
// register and the HTML page of its view. A ledger window only asks; the
// program supplies the real outputs when it wires its windows, a test its own.
class LedgerOutputs
{
public:
    enum class Register
    {
        Bevetel,
        Kiadas,
        Ado,
        Jarulek
    };

    virtual ~LedgerOutputs() = default;

    // The register of a period range ("yyyymm", both ends included); tipus
    // names the type of a tax or contribution register.
    virtual void printRegister(QWidget *parent, Register which, const QString &tol,
                               const QString &ig, int tipus) = 0;
    // The HTML page of the grid's rows, the fields listed (";") totalled.
    virtual void exportHtml(QTableView *grid, const QString &title,
                            const QString &summedFields) = 0;
};

} // namespace kalmira
