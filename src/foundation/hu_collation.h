#pragma once

#include "foundation/hu_collation_core.h"

#include <QStringView>

struct sqlite3;

namespace kalmira {

// The order of huCompareUtf8 on Qt's strings. Returns <0, 0 or >0.
int huCompare(QStringView a, QStringView b);

// Registers the comparison as the collation "HU_CI" on an open SQLite handle,
// as the loadable extension does in another program.
bool registerHuCollation(sqlite3 *handle);

} // namespace kalmira
