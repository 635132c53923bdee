// SIGTERM and SIGINT where POSIX threads and sigwait() are not at hand: plain
// C handlers that record the signal, and a timer of the event loop that looks
// at the record (core/stopsignals.h). A library that sets handlers of its
// own after ours replaces them; a port to such a platform takes the signals
// (or the console's and the session's close events) the platform's own way.
#include "core/stopsignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <csignal>

namespace xrbqj {

namespace {

std::atomic<int> g_received{0};
std::atomic<bool> g_stopsByItself{false};
std::atomic<bool> g_takenOver{false};
std::atomic<void (*)(void *)> g_hook{nullptr};
std::atomic<void *> g_hookArgument{nullptr};

extern "C" void onStopSignal(int signo)
{
    int none = 0;
    if (!g_received.compare_exchange_strong(none, signo) || !g_stopsByItself.load()) {
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    if (auto hook = g_hook.load())
        hook(g_hookArgument.load());
    std::signal(signo, onStopSignal);
}

} // namespace

void StopSignals::takeOver()
{
    if (g_takenOver.exchange(true))
        return;
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
}

void StopSignals::install(std::function<void(int)> onSignal)
{
    takeOver();
    g_stopsByItself.store(true);
    if (onSignal && QCoreApplication::instance()) {
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, onSignal] {
            if (const int signo = g_received.load()) {
                timer->stop();
                onSignal(signo);
            }
        });
        timer->start();
    }
}

void StopSignals::setImmediateHook(void (*hook)(void *), void *argument)
{
    g_hookArgument.store(argument);
    g_hook.store(hook);
}

int StopSignals::received()
{
    return g_received.load();
}

} // namespace xrbqj
