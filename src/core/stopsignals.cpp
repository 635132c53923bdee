// The part of StopSignals every platform shares; the rest is in
// core/platform/stopsignals_*.cpp.
#include "core/stopsignals.h"
#include "core/stopsignals_p.h"

namespace xrbqj {

namespace detail {
namespace {
// Initialised before any code runs: a signal handler may be the first to use it.
constinit StopState g_state;
} // namespace

StopState &stopState()
{
    return g_state;
}
} // namespace detail

void StopSignals::setImmediateHook(void (*hook)(void *), void *argument)
{
    detail::stopState().hookArgument.store(argument);
    detail::stopState().hook.store(hook);
}

int StopSignals::received()
{
    return detail::stopState().received.load();
}

} // namespace xrbqj
