#pragma once

#include <QString>

namespace kalmira::bench {

class Bench;

// The income ledger's grid: open, last row, sort, middle, period filter.
void runLedgerScenarios(Bench &bench);
// The resident growth after scrolling the ledger to its end, measured in a
// child process that runs probeScrollMemory.
void runMemoryScenario(Bench &bench);
int probeScrollMemory(const QString &folder);
// Delete with renumbering, quarter closing, archive, index rebuild.
void runCommandScenarios(Bench &bench);
// Profit calculation, CSV export, the income register as PDF.
void runReportScenarios(Bench &bench);

} // namespace kalmira::bench
