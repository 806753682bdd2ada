#pragma once

#include <concepts>
#include <functional>

// Runs one event handler. Any exception it raises ends it and goes to the
// error report, so none ever reaches Qt's event loop; the program goes on.
// Returns false when the handler ended by an exception.
bool RunGuarded(const std::function<void()>& handler);

// `handler` as a slot or callback that runs guarded. It takes the arguments
// `handler` takes, so a signal's further arguments are left off as they are
// for any slot.
template <typename Handler> auto Guarded(Handler handler)
{
    return [handler]<typename... Arguments>(
        Arguments && ... arguments) requires std::invocable<const Handler&, Arguments&...>
    {
        RunGuarded([&] { handler(arguments...); });
    };
}
