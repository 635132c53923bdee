#pragma once

#include <QObject>

#include <functional>

namespace xrbqj {

// SIGTERM and SIGINT as a request to end the program cleanly: a delivery in
// progress stops as with the stop button, open edits are rolled back, the
// database is closed, and the program returns from main.
//
// The embedded Firebird engine sets handlers of its own for both signals when
// it starts (they close its connections and let the program go on, so a
// program waiting in a message box ignored `kill`). Ours replace them: they are
// put back each time a connection opens. The handler itself only records the
// signal, runs the immediate hook (async-signal-safe work: an atomic stop flag)
// and wakes the thread that called install(); after the first signal a second
// one ends the program at once, as it would without these handlers.
class StopSignals
{
public:
    // Installs the handlers; onSignal runs later in the calling thread's event
    // loop (which must exist for it to run) with the signal number.
    static void install(std::function<void(int)> onSignal = {});
    // Runs from the handler itself: only async-signal-safe work. Pass nullptr
    // to clear.
    static void setImmediateHook(void (*hook)(void *), void *argument);
    // Puts our handlers back after the engine set its own (Database::connect
    // calls it). Does nothing unless install() was called.
    static void reassert();
    // The signal received, or 0.
    static int received();
    // The exit status a program uses when a signal ended it: 128 + signal.
    static int exitStatus() { return 128 + received(); }
};

} // namespace xrbqj
