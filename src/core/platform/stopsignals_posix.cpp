// SIGTERM and SIGINT on POSIX systems: blocked in every thread from the start
// of main and taken by sigwait() in one thread of ours (core/stopsignals.h).
#include "core/stopsignals.h"
#include "core/stopsignals_p.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace xrbqj {

namespace {

std::once_flag g_takenOver;
// Wakes the event loop of the thread that called install().
int g_pipe[2] = {-1, -1};

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// Ends the program as the signal does by itself.
[[noreturn]] void endBySignal(int signo)
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signo, &byDefault, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signo);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signo);
    _exit(128 + signo);
}

void takeSignals()
{
#if defined(__GLIBC__)
    // Named, so it can be told apart: while it waits in sigwait() the kernel
    // shows the two signals as not blocked in it.
    pthread_setname_np(pthread_self(), "xrbqj-sinais");
#endif
    const sigset_t set = stopSignals();
    for (;;) {
        int signo = 0;
        if (sigwait(&set, &signo) != 0)
            continue;
        if (!detail::stopState().takeAsStop(signo))
            endBySignal(signo);
        if (g_pipe[1] >= 0) {
            const char byte = char(signo);
            ssize_t n = 0;
            do
                n = ::write(g_pipe[1], &byte, 1);
            while (n < 0 && errno == EINTR);
        }
    }
}

} // namespace

void StopSignals::takeOver()
{
    std::call_once(g_takenOver, [] {
        const sigset_t set = stopSignals();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        if (::pipe(g_pipe) == 0) {
            for (const int fd : g_pipe) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
                ::fcntl(fd, F_SETFL, O_NONBLOCK);
            }
        } else {
            g_pipe[0] = g_pipe[1] = -1;
        }
        // Blocked in it too, as sigwait() needs; it lives until the program ends.
        std::thread(takeSignals).detach();
    });
}

void StopSignals::install(std::function<void(int)> onSignal)
{
    takeOver();
    if (onSignal && g_pipe[0] >= 0 && QCoreApplication::instance()) {
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onSignal] {
            char byte = 0;
            while (::read(g_pipe[0], &byte, 1) > 0) {
            }
            onSignal(StopSignals::received());
        });
    }
    detail::stopState().stopsByItself.store(true);
}

} // namespace xrbqj
