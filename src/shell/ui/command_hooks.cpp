#include "shell/ui/command_hooks.h"

#include "exchange/ui/sql_window.h"
#include "foundation/ui/indit.h"
#include "ledgers/ui/bevetel_window.h"
#include "ledgers/ui/kiadas_window.h"
#include "ledgers/ui/open_obligation_ledger.h"
#include "reports/ui/ch_bevetel.h"
#include "reports/ui/ch_bevetel_megoszlas.h"
#include "shell/help_targets.h"
#include "shell/ui/felhasznalo_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/mdi_children.h"
#include "shell/ui/nevjegy_window.h"
#include "shell/ui/readme_window.h"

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

    CommandHooks &hooks = main.hooks();
    hooks.sugo = [] { Indit(helpIndexPath()); };
    hooks.fontos = [&main] { Tfrm_Readme::Show(&main); };
    hooks.honlap = [] { Indit(homePageAddress()); };
    hooks.level = [] { Indit(supportMailAddress()); };
    hooks.ujdonsag = [] { Indit(newsProgramPath()); };
    hooks.nevjegy = [&main] { Tfrm_Nevjegy::Show(&main); };

    const ChartContext charts{main.database(), {}};
    hooks.chBevetel = [&main, charts](const QString &tol, const QString &ig) {
        ShowChBevetel(&main, charts, tol, ig);
    };
    hooks.chBevMegoszlas = [&main, charts](const QString &tol, const QString &ig) {
        ShowChBevetelMegoszlas(&main, charts, tol, ig);
    };

    hooks.felhasznalok = [&main] { OpenFelhasznalo(&main, main.database()); };
    hooks.sql = [&main] { OpenSQL(&main, main.database(), {}); };
    main.updateCommands();
}

} // namespace kalmira
