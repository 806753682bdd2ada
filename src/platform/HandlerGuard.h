#pragma once

#include <functional>

// Runs one event handler. Any exception it raises ends it and goes to the
// error report, so none ever reaches Qt's event loop; the program goes on.
// Returns false when the handler ended by an exception.
bool RunGuarded(const std::function<void()>& handler);
