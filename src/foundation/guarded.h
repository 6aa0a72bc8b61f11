#pragma once

#include <functional>

namespace kalmira {

// Runs a command started from a window: a failure is shown with ErrorBox and
// goes no further, so no exception crosses the event loop.
void guarded(const std::function<void()> &command);

} // namespace kalmira
