#pragma once

#include "sample_data_lib.h"

#include <QStringList>

namespace kalmira::bench {

// 1,000,000 income rows, 200,000 expenses, 100,000 in each obligation ledger.
SampleSize defaultSize();

// Takes the size options out of args (--quick for a tenth of the default,
// --income, --expense, --tax, --contribution, --from, --seed; --income alone
// scales the others with it) and leaves the rest. False with a text for a
// bad value.
bool takeSizeOptions(QStringList &args, SampleSize &size, QString &error);

} // namespace kalmira::bench
