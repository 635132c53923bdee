// SIGTERM and SIGINT where POSIX threads and sigwait() are not at hand: plain
// C handlers that record the signal, and a timer of the event loop that looks
// at the record (core/stopsignals.h). A library that sets handlers of its
// own after ours replaces them; a port to such a platform takes the signals
// (or the console's and the session's close events) the platform's own way.
#include "core/stopsignals.h"
#include "core/stopsignals_p.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <csignal>

namespace xrbqj {

namespace {

std::atomic<bool> g_takenOver{false};

extern "C" void onStopSignal(int signo)
{
    if (!detail::stopState().takeAsStop(signo)) {
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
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
    detail::stopState().stopsByItself.store(true);
    if (onSignal && QCoreApplication::instance()) {
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(100);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, onSignal] {
            if (const int signo = StopSignals::received()) {
                timer->stop();
                onSignal(signo);
            }
        });
        timer->start();
    }
}

} // namespace xrbqj
