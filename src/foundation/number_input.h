#pragma once

#include "foundation/amount.h"

#include <optional>

namespace kalmira {

// The settings dialog's names for the amount module's edit text and reader,
// until it calls them by theirs; nothing else uses them.
inline QString numberInputText(double value)
{
    return amountEditText(value);
}
// The value typed; empty when the text is no number or blank.
inline std::optional<double> numberInputValue(const QString &text)
{
    Osszeg value;
    return readAmount(text, value) ? value : std::nullopt;
}

} // namespace kalmira
