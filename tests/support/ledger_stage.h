#pragma once

#include "ledgers/ui/ledger_context.h"
#include "ledgers/ui/ledger_outputs.h"

#include <QList>
#include <QMdiArea>
#include <QStringList>

namespace kalmira::test {

// Ledger outputs that only record what the ledgers asked of them.
class RecordingOutputs final : public LedgerOutputs
{
public:
    struct Print
    {
        Register which;
        QString tol;
        QString ig;
        int tipus;
    };
    void printRegister(QWidget *, Register which, const QString &tol, const QString &ig,
                       int tipus) override
    {
        printed.append({which, tol, ig, tipus});
    }
    void exportHtml(QTableView *, const QString &title, const QString &summedFields) override
    {
        html << title + QLatin1Char('|') + summedFields;
    }

    QList<Print> printed;
    QStringList html; // "title|summed fields"
};

// A stand-in for the main window around ledger windows: an MDI area with
// the program's window host, and outputs that record what was asked.
class LedgerStage : public QMdiArea
{
    Q_OBJECT
public:
    LedgerStage();
    // What a ledger window opened on this stage works with.
    LedgerContext context(Database &db);

    RecordingOutputs outputs;
};

} // namespace kalmira::test
