#pragma once

#include <optional>

namespace kalmira {

// An amount, a rate or any other Number value as the program holds it:
// empty where the books hold null.
using Osszeg = std::optional<double>;

} // namespace kalmira
