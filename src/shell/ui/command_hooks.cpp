#include "shell/ui/command_hooks.h"

#include "exchange/sql_result_model.h"
#include "exchange/ui/hatarolt_window.h"
#include "exchange/ui/sql_window.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/kiadas_window.h"
#include "ledgers/ui/open_obligation_ledger.h"
#include "reports/nyereseg_szamitas.h"
#include "reports/ui/print_registers.h"
#include "shell/ui/felhasznalo_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/mdi_children.h"

namespace kalmira {

void wireCommands(Tfrm_Main &main)
{
    const LedgerContext context = main.ledgerContext();
    main.children().registerWindow(QStringLiteral("frm_Bevetel"),
                                   [context] { return new Tfrm_Bevetel(context); });
    main.children().registerWindow(QStringLiteral("frm_Kiadas"),
                                   [context] { return new Tfrm_Kiadas(context); });
    main.hooks().adok = [&main, context] { aAdoExecute(&main, context); };
    main.hooks().jarulekok = [&main, context] { aJarulekExecute(&main, context); };
    const ReportContext reports{main.database(), &HataroltExport};
    main.hooks().nyereseg = [&main, reports](const QString &tol, const QString &ig) {
        NyeresegSzamitas(reports.db, tol, ig);
        PrintNyereseg(&main, reports, tol, ig);
    };
    main.hooks().felhasznalok = [&main] { OpenFelhasznalo(&main, main.database()); };
    main.hooks().sql = [&main] {
        OpenSQL(&main, main.database(), [&main](SqlResultModel &result) {
            HataroltExportStatement(qobject_cast<QWidget *>(result.parent()), main.database(),
                                    result.statement());
        });
    };
    main.updateCommands();
}

} // namespace kalmira
