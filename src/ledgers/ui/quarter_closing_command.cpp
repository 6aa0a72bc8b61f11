/*
 * Closes one quarter from the income ledger. The steps run in order: the EVA settings are checked,
 * the quarter is asked for, an already closed quarter is refused, the user confirms and
 * NegyedevZarasa writes the closing. Only after a successful close are the income view refreshed
 * and the EVA ledger opened. Every Error thrown on the way ends in an error box.
 */
#include "ledgers/ui/quarter_closing_command.h"

#include "foundation/beall.h"
#include "foundation/clock.h"
#include "foundation/codes.h"
#include "foundation/database.h"
#include "foundation/input_prompts.h"
#include "foundation/prompt.h"
#include "ledgers/quarter_closing.h"
#include "ledgers/quarters.h"
#include "ledgers/ui/ledger_context.h"
#include "ledgers/ui/open_obligation_ledger.h"

namespace kalmira {

void aZarExecute(const LedgerContext &context, const std::function<void()> &refreshIncome)
{
    Database &db = context.db;
    // The closed-quarter message is built once, before any database work.
    const QString closed = ZarasAkadalyUzenet(ZarasAkadaly::MarLezarva);
    try {
        // Settings that were never loaded, or name no EVA type, book nothing.
        if (const ZarasAkadaly missing = EvaBeallitasHiany(db, Beall.eva, Beall.evaszorzo);
            missing != ZarasAkadaly::Nincs) {
            HibaBox(ZarasAkadalyUzenet(missing));
            return;
        }
        // The offered text is the quarter of today's date; the prompt may change it.
        QString negyedev = negyedevOf(Clock::today());
        if (!InputNegyedev(negyedev))
            return;
        // This early check spares the user a confirmation for a quarter that cannot be closed
        // anyway.
        if (NegyedevLezarva(db, negyedev)) {
            HibaBox(closed);
            return;
        }
        if (!KerdesBox(QStringLiteral("Valóban lezárjam a negyedévet? A művelet nem "
                                      "visszafordítható!"),
                       QStringLiteral("Megerősítés")))
            return;
        // Closed meanwhile from another computer: nothing is written.
        const ZarasEredmeny zaras =
            NegyedevZarasa(db, negyedev, Beall.eva, Beall.evaszorzo, Clock::today());
        // A failed result carries the obstacle that stopped it, and the matching message is shown.
        if (!zaras) {
            HibaBox(ZarasAkadalyUzenet(zaras.akadaly));
            return;
        }
        // refreshIncome may be an empty std::function, so it is called only when set.
        if (refreshIncome)
            refreshIncome();
        // The EVA type and its name come from the settings, and the name completes the ledger's
        // caption.
        OpenAdo(context, Beall.eva, Beall.eva_nev);
    } catch (const Error &error) {
        ErrorBox(error.text());
    }
}

} // namespace kalmira
