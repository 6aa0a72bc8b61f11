#pragma once

#include <functional>

namespace kalmira {

struct LedgerContext;

// The income ledger's "Zárás" (Ctrl+F8): asks for the quarter (the current
// one offered), refuses a closed quarter before asking for confirmation,
// closes it, lets the income ledger show its padlocks through refreshIncome,
// and brings the EVA tax ledger forward.
void aZarExecute(const LedgerContext &context, const std::function<void()> &refreshIncome);

} // namespace kalmira
