/*
 * Fills in the main window's command hooks with lambdas that open the windows and reports of other
 * parts of the program, and registers the income and expense ledgers as child windows under their
 * names. Each hook captures the main window by reference and its ledger, report or chart context
 * by value, so each context is fixed at the moment of wiring. updateCommands runs last, after
 * every hook set here is in place.
 */
#include "shell/ui/command_hooks.h"

#include "exchange/sql_result_model.h"
#include "exchange/ui/hatarolt_window.h"
#include "exchange/ui/sql_window.h"
#include "foundation/ui/indit.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/kiadas_window.h"
#include "ledgers/ui/open_obligation_ledger.h"
#include "reports/nyereseg_szamitas.h"
#include "reports/ui/ch_bevetel.h"
#include "reports/ui/ch_bevetel_megoszlas.h"
#include "reports/ui/ch_nyereseg.h"
#include "reports/ui/print_registers.h"
#include "shell/help_targets.h"
#include "shell/ui/felhasznalo_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/mdi_children.h"
#include "shell/ui/nevjegy_window.h"
#include "shell/ui/readme_window.h"

namespace kalmira {

void wireCommands(Tfrm_Main &main)
{
    // The context is copied into each factory, so windows created later get the context as it was
    // when the commands were wired.
    const LedgerContext context = main.ledgerContext();
    main.children().registerWindow(QStringLiteral("frm_Bevetel"),
                                   [context] { return new Tfrm_Bevetel(context); });
    main.children().registerWindow(QStringLiteral("frm_Kiadas"),
                                   [context] { return new Tfrm_Kiadas(context); });
    main.hooks().adok = [&main, context] { aAdoExecute(&main, context); };
    main.hooks().jarulekok = [&main, context] { aJarulekExecute(&main, context); };

    CommandHooks &hooks = main.hooks();
    hooks.sugo = [] { Indit(helpIndexPath()); };
    hooks.fontos = [&main] { Tfrm_Readme::Show(&main); };
    hooks.honlap = [] { Indit(homePageAddress()); };
    hooks.level = [] { Indit(supportMailAddress()); };
    hooks.ujdonsag = [] { Indit(newsProgramPath()); };
    hooks.nevjegy = [&main] { Tfrm_Nevjegy::Show(&main); };

    const ReportContext reports{main.database(), &HataroltExport};
    // The range's profit is calculated before it is printed, in the same order the profit chart
    // below uses.
    hooks.nyereseg = [&main, reports](const QString &tol, const QString &ig) {
        NyeresegSzamitas(reports.db, tol, ig);
        PrintNyereseg(&main, reports, tol, ig);
    };

    // Charts get their own context, built from the same database and export function as the report
    // context.
    const ChartContext charts{main.database(), &HataroltExport};
    hooks.chBevetel = [&main, charts](const QString &tol, const QString &ig) {
        ShowChBevetel(&main, charts, tol, ig);
    };
    hooks.chBevMegoszlas = [&main, charts](const QString &tol, const QString &ig) {
        ShowChBevetelMegoszlas(&main, charts, tol, ig);
    };
    // The chart draws the profit table, so the range is calculated first.
    hooks.chNyereseg = [&main, charts](const QString &tol, const QString &ig) {
        NyeresegSzamitas(charts.db, tol, ig);
        ShowChNyereseg(&main, charts, tol, ig);
    };

    hooks.felhasznalok = [&main] { OpenFelhasznalo(&main, main.database()); };
    hooks.sql = [&main] {
        // The SQL window is given an export callback: the result model's parent widget is the
        // parent of the export, and the result's own statement is run against the main window's
        // database.
        OpenSQL(&main, main.database(), [&main](SqlResultModel &result) {
            HataroltExportStatement(qobject_cast<QWidget *>(result.parent()), main.database(),
                                    result.statement());
        });
    };
    // Called last so that it sees every hook filled above; any hook still empty at this point
    // stays disabled.
    main.updateCommands();
}

} // namespace kalmira
