#pragma once

// What the platform parts of StopSignals (core/platform/stopsignals_*.cpp)
// share: the first signal, the immediate hook and whether the program stops
// by itself. Every member is safe to use from a signal handler.

#include <atomic>

namespace xrbqj::detail {

struct StopState
{
    std::atomic<int> received{0};
    std::atomic<bool> stopsByItself{false};
    std::atomic<void (*)(void *)> hook{nullptr};
    std::atomic<void *> hookArgument{nullptr};

    // Records signo as the program's stop and runs the immediate hook, when
    // it is the first signal and the program stops by itself; false when the
    // signal must end the program the way it would by itself.
    bool takeAsStop(int signo)
    {
        int none = 0;
        if (!received.compare_exchange_strong(none, signo) || !stopsByItself.load())
            return false;
        if (auto h = hook.load())
            h(hookArgument.load());
        return true;
    }
};

StopState &stopState();

} // namespace xrbqj::detail
