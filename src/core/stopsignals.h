#pragma once

#include <functional>

namespace xrbqj {

// SIGTERM and SIGINT (Ctrl-C) as a request to end the program cleanly: a
// delivery in progress stops as with the stop button, open edits are rolled
// back, the database is closed, and the program returns from main.
//
// The signals are taken through one channel of ours and never reach a
// handler of a library: the embedded Firebird engine sets handlers of its own
// for both as it starts, and when one of them ran it began shutting the
// engine down beside our own shutdown at the end of main, and the two waited
// for each other for ever. So takeOver(), the first statement of main, blocks
// both signals before any library starts a thread (every thread inherits the
// block) and one thread of ours waits for them. Child processes started with
// QProcess begin with no signal blocked (Qt clears the mask in the child).
//
// Until install() a signal ends the program at once, the way it would by
// itself (the commands that never stop halfway do not call install()). After
// install() the first signal is recorded, runs the immediate hook (an atomic
// stop flag) and wakes the event loop of the thread that called install();
// a second signal ends the program at once.
//
// The platform's part lives in core/platform/stopsignals_*.cpp.
class StopSignals
{
public:
    // First thing in main, before QCoreApplication and before any database
    // work. Calling it again does nothing.
    static void takeOver();
    // From here on the program stops by itself on the first signal: onSignal
    // runs later in the calling thread's event loop (which must exist for it
    // to run) with the signal number; programs without an event loop poll
    // received(). Calls takeOver() if main did not.
    static void install(std::function<void(int)> onSignal = {});
    // Runs as soon as the first signal comes, on the thread that took it (not
    // the one that called install()): only quick, thread-safe work, such as
    // setting an atomic flag. Pass nullptr to clear.
    static void setImmediateHook(void (*hook)(void *), void *argument);
    // The first signal received, or 0.
    static int received();
    // The exit status a program uses when a signal ended it: 128 + signal.
    static int exitStatus() { return 128 + received(); }
};

} // namespace xrbqj
