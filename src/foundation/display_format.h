#pragma once

#include "foundation/amount.h"
#include "foundation/schema.h"

#include <QString>
#include <QVariant>

namespace kalmira {

// A stored date as the grids show it ("2006.05.31.").
QString displayDate(const QVariant &stored);
inline constexpr const char *DisplayDateFormat = "yyyy.MM.dd.";

// A stored value as a grid cell shows it; null is empty.
QString displayText(const schema::Field &field, const QVariant &value);

} // namespace kalmira
