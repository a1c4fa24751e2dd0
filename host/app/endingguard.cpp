#include "endingguard.h"

#include <glibmm/main.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <thread>

#include "driveplugin.h"
#include "exitstatus.h"
#include "processsweep.h"
#include "reaper.h"
#include "soon.h"

namespace boxhost {
namespace {

// How long the main thread has to take an ending up before the watchdog ends the run itself.
constexpr int handOverMs = 300;
// The main loop's own deadline comes first while the loop runs; this one only when it is held.
constexpr int overrunSlackMs = 250;
// How long an ending the main thread took up may take before the watchdog cuts it short.
constexpr int mainEndingMs = endChildrenMs + 2000;
// How long a crashed thread waits for the watchdog to end the run.
constexpr int crashWaitMs = 10000;

std::atomic<endingGuard *> theGuard{nullptr};
std::atomic<int> crashReportFd{-1};
// The crash handler's own stack, so that it runs even when the stack overflowed.
alignas(16) char crashStack[64 * 1024];
// SIGTRAP: how glib stops at a fatal error (g_error, an allocation that failed).
const int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
// What boxhost's own work under way is (ownWork), or null.
std::atomic<const char *> workUnderWay{nullptr};

void onBrokenPipe(int) {}

// Whether plugin_exec runs (inPlugin), for the crash handler.
std::atomic<bool> pluginRunning{false};

// What an exception nobody caught said, once one has ended boxhost (see onUncaught).
char uncaughtWhat[256];
std::atomic<bool> uncaught{false};

// An exception nothing caught (a thread that cannot be made, memory that cannot be had) ends
// boxhost as abort() does, but says what it was: through the crash path, which ends what the
// plugin started, once that is in place; on its own before.
[[noreturn]] void onUncaught()
{
    const char *what = "not a standard exception";
    try {
        if (const auto current = std::current_exception())
            std::rethrow_exception(current);
    } catch (const std::exception &error) {
        what = error.what();
    } catch (...) {
    }
    std::snprintf(uncaughtWhat, sizeof uncaughtWhat, "%s", what);
    uncaught = true;
    if (crashReportFd.load() < 0)
        std::fprintf(stderr, "boxhost: stopped at an error it could not handle: %s (signal ABRT)\n",
                     uncaughtWhat);
    std::abort();
}

// The crash line, gathered before it is written: in one write() it cannot be split by what
// another thread (a library's warning) writes to standard error meanwhile.
class crashLine {
public:
    void add(const char *text)
    {
        const std::size_t room = sizeof m_text - 2 - m_used; // the line feed always fits
        const std::size_t length = std::min(std::strlen(text), room);
        std::memcpy(m_text + m_used, text, length);
        m_used += length;
    }
    void write()
    {
        m_text[m_used++] = '\n';
        const ssize_t ignored = ::write(STDERR_FILENO, m_text, m_used);
        (void)ignored;
    }

private:
    char m_text[512];
    std::size_t m_used = 0;
};

// Async-signal-safe: the one line that says who failed and in what, made of what is at hand
// without allocating (memory may be what ran out).
void sayCrashed(int signum)
{
    const char *work = workUnderWay.load();
    const bool byUncaught = signum == SIGABRT && uncaught.load();
    crashLine line;
    line.add("boxhost: ");
    if (!work && !byUncaught && pluginRunning.load())
        line.add("the plugin ");
    if (byUncaught) {
        line.add("stopped at an error it could not handle: ");
        line.add(uncaughtWhat);
    } else {
        line.add(signum == SIGTRAP ? "stopped at a fatal error of a library" : "crashed");
    }
    if (work) {
        line.add(" while ");
        line.add(work);
    }
    const char *name = sigabbrev_np(signum);
    line.add(" (signal ");
    line.add(name ? name : "?");
    line.add(")");
    line.write();
}

// Async-signal-safe: says what failed, tells the watchdog, which ends what the plugin started,
// and waits for it to end the process.
void onCrash(int signum)
{
    sayCrashed(signum);
    const int fd = crashReportFd.load();
    if (fd >= 0 && ::write(fd, &signum, sizeof signum) == sizeof signum) {
        for (int waited = 0; waited < crashWaitMs; waited += 100) {
            timespec pause = {0, 100 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    ::_exit(exitBySignal + signum);
}

std::string signalName(int signum)
{
    const char *abbreviation = sigabbrev_np(signum);
    return abbreviation ? abbreviation : std::to_string(signum);
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

endReason endedBySignal(int signum)
{
    return {"ended by SIG" + signalName(signum), exitBySignal + signum};
}

} // namespace

endingGuard::endingGuard()
{
    std::set_terminate(onUncaught);
    // A write to a reader that has gone fails with EPIPE instead of killing boxhost unawares. A
    // handler, not SIG_IGN: what boxhost starts gets the default back when it execs.
    struct sigaction pipeAction {};
    pipeAction.sa_handler = onBrokenPipe;
    sigemptyset(&pipeAction.sa_mask);
    ::sigaction(SIGPIPE, &pipeAction, nullptr);

    watchdog::slots slots;
    slots.signalled = [this](int signum) { handOver(endedBySignal(signum)); };
    slots.overran = [this](const std::string &message) { handOver({message, exitIncomplete}); };
    slots.interrupted = [this] { handOver({"ended by Ctrl-C", exitBySignal + SIGINT}); };
    slots.crashed = [](int signum) { crashed(signum); };
    // Only a main thread the plugin keeps waiting in system() cannot read the keys itself.
    slots.keysHeld = [] { return pluginRunning.load() && childWaitedFor() != 0; };
    m_watchdog = std::make_unique<watchdog>(slots);
    // Only now is there a guard to end the run: a watchdog thread that cannot be made throws,
    // and a crash or a hand-over then must not reach this half-made one.
    theGuard = this;

    crashReportFd = m_watchdog->crashFd();
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction crash {};
    crash.sa_handler = onCrash;
    crash.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&crash.sa_mask);
    for (int signum : crashSignals)
        ::sigaction(signum, &crash, nullptr);
}

endingGuard::~endingGuard()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signum : crashSignals)
        ::sigaction(signum, &standard, nullptr);
    crashReportFd = -1;
    m_watchdog.reset();
    theGuard = nullptr;
}

endingGuard *endingGuard::current()
{
    return theGuard.load();
}

void endingGuard::setHalt(std::function<void()> halt)
{
    std::lock_guard<std::mutex> lock(m_hookLock);
    m_halt = std::move(halt);
}

void endingGuard::setGiveBack(std::function<void()> giveBack)
{
    std::lock_guard<std::mutex> lock(m_hookLock);
    m_giveBack = std::move(giveBack);
}

void endingGuard::bound(int ms, const std::string &message)
{
    m_watchdog->bound(ms > 0 ? ms + overrunSlackMs : 0, message);
}

void endingGuard::watchKeys(int fd)
{
    m_watchdog->watchKeys(fd);
}

void endingGuard::runHooks()
{
    std::function<void()> halt;
    std::function<void()> giveBack;
    {
        std::lock_guard<std::mutex> lock(m_hookLock);
        halt = m_halt;
        giveBack = m_giveBack;
    }
    if (halt)
        halt();
    if (giveBack)
        giveBack();
}

void endingGuard::endHere(const endReason &why)
{
    int expected = nobody;
    if (!m_claim.compare_exchange_strong(expected, mainThread)) {
        if (expected == mainThread)
            return;
        park();
    }
    m_watchdog->bound(0, {});
    runHooks();
    if (!why.message.empty())
        std::cerr << "boxhost: " << why.message << std::endl;
    reaper::instance().endAll(endChildrenMs);
    // What a system() call of the plugin left in our group, should there be any.
    sweepProcesses({}, reaper::graceMs);
    std::cout.flush();
    std::fflush(stdout);
    std::cerr.flush();
    // The plugin's window is still on the stack of plugin_exec: leave without unwinding it.
    ::_exit(why.status);
}

void endingGuard::leaving()
{
    // A signal that came while the plugin held the main loop can be on its way to the watchdog
    // still when the window closes: the run was ended from outside all the same.
    if (const int signum = watchdog::receivedSignal())
        endHere(endedBySignal(signum));
    int expected = nobody;
    if (!m_claim.compare_exchange_strong(expected, mainThread) && expected == watchdogThread)
        park();
}

void endingGuard::handOver(const endReason &why)
{
    if (m_claim.load() != nobody)
        return;
    runOn(Glib::MainContext::get_default(), [why] {
        if (endingGuard *guard = theGuard.load())
            guard->endHere(why);
    });
    for (int waited = 0; waited < handOverMs && m_claim.load() == nobody; waited += 10)
        sleepMs(10);
    int expected = nobody;
    if (m_claim.compare_exchange_strong(expected, watchdogThread))
        endFromWatchdog(why);
    if (expected != mainThread)
        return;
    // The main thread is ending the run; should it be held on the way, end it from here.
    sleepMs(mainEndingMs);
    endFromWatchdog(why);
}

void endingGuard::endFromWatchdog(const endReason &why)
{
    runHooks();
    if (!why.message.empty()) {
        const std::string line = "boxhost: " + why.message + "\n";
        const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
        (void)ignored;
    }
    sweepProcesses(liveGroups(), reaper::graceMs);
    ::_exit(why.status);
}

void endingGuard::crashed(int signum)
{
    endingGuard *guard = theGuard.load();
    if (!guard)
        ::_exit(exitBySignal + signum);
    guard->m_claim = watchdogThread;
    // The crash handler has said what failed.
    guard->endFromWatchdog({"", exitBySignal + signum});
}

void endingGuard::inPlugin(bool inside)
{
    pluginRunning = inside;
}

endingGuard::ownWork::ownWork(const char *what) : m_outer(workUnderWay.exchange(what)) {}

endingGuard::ownWork::~ownWork()
{
    workUnderWay = m_outer;
}

void endingGuard::park()
{
    for (;;)
        ::pause();
}

} // namespace boxhost
