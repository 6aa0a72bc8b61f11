/*
 * Hands ledger windows a context made of the given database, this area's MdiChildren and the
 * recording outputs.
 */
#include "support/ledger_stage.h"

#include "shell/ui/mdi_children.h"

namespace kalmira::test {

LedgerStage::LedgerStage()
{
    MdiChildren::of(this);
}

LedgerContext LedgerStage::context(Database &db)
{
    return {db, MdiChildren::of(this), outputs};
}

} // namespace kalmira::test
