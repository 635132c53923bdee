#include "core/stopsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace xrbqj {

namespace {

std::atomic<int> g_received{0};
std::atomic<bool> g_installed{false};
int g_pipe[2] = {-1, -1};
std::atomic<void (*)(void *)> g_hook{nullptr};
std::atomic<void *> g_hookArgument{nullptr};

extern "C" void onStopSignal(int signo)
{
    const int savedErrno = errno;
    int expected = 0;
    if (!g_received.compare_exchange_strong(expected, signo)) {
        // A second signal: end now, the way the signal would by itself.
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    if (auto hook = g_hook.load())
        hook(g_hookArgument.load());
    if (g_pipe[1] >= 0) {
        const char byte = char(signo);
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    }
    errno = savedErrno;
}

void setHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

void StopSignals::install(std::function<void(int)> onSignal)
{
    if (!g_installed.exchange(true)) {
        if (::pipe(g_pipe) == 0) {
            for (const int fd : g_pipe) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
                ::fcntl(fd, F_SETFL, O_NONBLOCK);
            }
        }
    }
    if (onSignal && g_pipe[0] >= 0 && QCoreApplication::instance()) {
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal] {
            char byte = 0;
            while (::read(g_pipe[0], &byte, 1) > 0) {
            }
            onSignal(g_received.load());
        });
    }
    setHandlers();
}

void StopSignals::setImmediateHook(void (*hook)(void *), void *argument)
{
    g_hookArgument.store(argument);
    g_hook.store(hook);
}

void StopSignals::reassert()
{
    // After a signal the second one must keep its default action.
    if (g_installed.load() && g_received.load() == 0)
        setHandlers();
}

int StopSignals::received()
{
    return g_received.load();
}

} // namespace xrbqj
