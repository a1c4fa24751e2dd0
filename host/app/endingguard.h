// endingGuard: the one way a run of boxhost ends before its time. A signal (SIGINT, SIGTERM,
// SIGHUP), a reader of the dumps that has gone, Ctrl-C on the terminal, a step that overran while
// the plugin held the main loop, or a crash: whichever comes first ends the run as closing the
// window would. The terminal is given back, every process group a container still runs is ended
// (TERM, grace, KILL) and so is what a blocked system() call runs, one line on standard error says
// why, and boxhost exits with that reason's status. What is meant to outlive the window (a
// background script the shell let go, a daemon a script started) is left alone.
// Owns the watchdog thread and the crash and broken-pipe handlers; one per process.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "watchdog.h"

namespace boxhost {

// Why a run ended early: the line said on standard error (after "boxhost: "; none when empty, as
// for a viewer who left) and the exit status.
struct endReason {
    std::string message;
    int status;
};

class endingGuard {
public:
    endingGuard();
    ~endingGuard();
    endingGuard(const endingGuard &) = delete;
    endingGuard &operator=(const endingGuard &) = delete;

    // The guard of the process, while one exists.
    static endingGuard *current();

    // Ends the run from the main thread and exits. Returns only when called again from within
    // an ending already under way on the main thread; when the watchdog ends the run instead,
    // it waits for that.
    void endHere(const endReason &why);
    // For the main thread before it exits normally: waits for an ending the watchdog began.
    void leaving();

    // Called first when the run ends: stop whatever produces output or acts on the window.
    // Must be safe from any thread (it may run while the main thread is held elsewhere).
    void setHalt(std::function<void()> halt);
    // Called next: give the terminal back. Runs on the watchdog's thread when the main thread
    // does not answer, so only while the main thread is held by the plugin.
    void setGiveBack(std::function<void()> giveBack);
    // The time the current step may take (see watchdog::bound); the run ends with message
    // (exit 3) when it passes while the main loop is held. ms 0 clears it.
    void bound(int ms, const std::string &message);
    // The terminal boxhost reads keys from, or -1 (see watchdog::watchKeys).
    void watchKeys(int fd);
    // Around plugin_exec: a crash meanwhile is said to be the plugin's.
    void inPlugin(bool inside);

    // Around work of boxhost's own that runs while the plugin is in plugin_exec (painting a
    // picture, writing a dump): a crash or a fatal library error meanwhile is said to be
    // boxhost's, in that work, not the plugin's. Nests; what is a literal ("painting a picture").
    class ownWork {
    public:
        explicit ownWork(const char *what);
        ~ownWork();
        ownWork(const ownWork &) = delete;
        ownWork &operator=(const ownWork &) = delete;

    private:
        const char *m_outer;
    };

private:
    enum claim { nobody, mainThread, watchdogThread };

    // On the watchdog's thread: let the main thread end the run, or end it here when the main
    // thread does not take it up soon.
    void handOver(const endReason &why);
    [[noreturn]] void endFromWatchdog(const endReason &why);
    void runHooks();
    [[noreturn]] static void park();
    static void crashed(int signum);

    std::atomic<int> m_claim{nobody};
    std::mutex m_hookLock;
    std::function<void()> m_halt;
    std::function<void()> m_giveBack;
    std::unique_ptr<watchdog> m_watchdog;
};

} // namespace boxhost
