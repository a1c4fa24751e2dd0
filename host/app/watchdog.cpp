#include "watchdog.h"

#include <glibmm/main.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "descriptor.h"
#include "signalwatch.h"
#include "soon.h"

namespace boxhost {
namespace {

// How long a key may wait unread before the watchdog looks whether the main thread is held: the
// main loop reads keys at once when it runs at all, and once held it stays so for long.
constexpr int keyUnreadMs = 300;
// How many looks in a row may find keys unread before the watchdog takes them though the main
// thread is not in system(): a main loop that has not run for seconds is held by the plugin
// (a loop, a sleep), not merely slow, and Ctrl-C must still end the run.
constexpr int stuckLooks = 10;
constexpr char ctrlC = 3;
// While a step runs, how soon to look first whether a system() call of the plugin has SIGINT
// ignored; each later look waits twice as long, so that a long wait costs a few wake-ups only.
constexpr int firstLookMs = 100;
const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handlers the signal sources installed; ours notes the signal first, then calls them.
struct sigaction sourceActions[NSIG];
std::atomic<int> firstSignal{0};

void noteThenPassOn(int signum, siginfo_t *info, void *context)
{
    int none = 0;
    firstSignal.compare_exchange_strong(none, signum);
    const struct sigaction &next = sourceActions[signum];
    if (next.sa_flags & SA_SIGINFO)
        next.sa_sigaction(signum, info, context);
    else if (next.sa_handler != SIG_DFL && next.sa_handler != SIG_IGN)
        next.sa_handler(signum);
}

} // namespace

struct watchdog::state {
    slots handlers;
    Glib::RefPtr<Glib::MainContext> context = Glib::MainContext::create();
    Glib::RefPtr<Glib::MainLoop> loop = Glib::MainLoop::create(context);
    std::vector<std::unique_ptr<signalWatch>> signalWatches;
    sigc::connection crashWatch;
    // Touched on the watchdog's thread only.
    sigc::connection boundTimer;
    sigc::connection lookTimer;
    int lookMs = firstLookMs;
    // SIGINT's handling as the signal source set it up.
    struct sigaction interruptAction {};
    sigc::connection keyWatch;
    sigc::connection keyTimer;
    int unreadLooks = 0; // looks in a row that found keys unread
    int keyFd = -1;
    descriptor crashRead;
    descriptor crashWrite;
    std::string boundMessage;
    std::thread thread;

    // Runs fn on the watchdog's thread.
    void onThread(const sigc::slot<void()> &fn) { runOn(context, fn); }

    void setBound(int ms, const std::string &message)
    {
        boundTimer.disconnect();
        lookTimer.disconnect();
        if (ms <= 0)
            return;
        lookMs = firstLookMs;
        lookLater();
        boundMessage = message;
        once(ms, &state::boundTimer, &state::boundOver);
    }

    // At most once, on the watchdog's thread, ms from now: timer holds the timeout until it
    // fires, and is empty again when act runs (which may set it anew).
    void once(int ms, sigc::connection state::*timer, void (state::*act)())
    {
        this->*timer = context->signal_timeout().connect(
            [this, timer, act] {
                this->*timer = sigc::connection();
                (this->*act)();
                return false;
            },
            static_cast<unsigned>(ms));
    }

    void boundOver()
    {
        if (handlers.overran)
            handlers.overran(boundMessage);
    }

    void lookLater() { once(lookMs, &state::lookTimer, &state::lookAtInterrupt); }

    // system() ignores SIGINT in its caller until the command returns, which would leave Ctrl-C
    // without effect on a run the plugin holds there; boxhost takes SIGINT back meanwhile (system()
    // puts the same handling back when it returns).
    void lookAtInterrupt()
    {
        struct sigaction now {};
        if (::sigaction(SIGINT, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
            ::sigaction(SIGINT, &interruptAction, nullptr);
        lookMs *= 2;
        lookLater();
    }

    void setKeys(int fd)
    {
        keyWatch.disconnect();
        keyTimer.disconnect();
        keyFd = fd;
        if (fd < 0)
            return;
        keyWatch = context->signal_io().connect(
            [this](Glib::IOCondition) {
                keyWatch = sigc::connection();
                keyWaiting();
                return false;
            },
            fd, Glib::IOCondition::IO_IN);
    }

    // A key came; whether the main loop takes it shows after a while.
    void keyWaiting() { once(keyUnreadMs, &state::keyTimer, &state::lookAtUnreadKeys); }

    void lookAtUnreadKeys()
    {
        const int fd = keyFd;
        pollfd ready = {fd, POLLIN, 0};
        // Still unread: a main thread that is merely slow will read it; one held in the plugin's
        // system(), or held for seconds, cannot, so take what is there, and only that.
        const bool unread = ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN);
        unreadLooks = unread ? unreadLooks + 1 : 0;
        if (unread && (unreadLooks >= stuckLooks || (handlers.keysHeld && handlers.keysHeld()))) {
            unreadLooks = 0;
            int waiting = 0;
            if (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) {
                std::vector<char> keys(static_cast<std::size_t>(waiting));
                const ssize_t got = ::read(fd, keys.data(), keys.size());
                for (ssize_t i = 0; i < got; ++i)
                    if (keys[static_cast<std::size_t>(i)] == ctrlC && handlers.interrupted)
                        handlers.interrupted();
            }
        }
        setKeys(fd);
    }
};

watchdog::watchdog(slots handlers) : d(new state)
{
    d->handlers = std::move(handlers);

    state *self = d.get();
    for (int signum : endingSignals)
        d->signalWatches.push_back(std::make_unique<signalWatch>(
            signum,
            [self, signum] {
                if (self->handlers.signalled)
                    self->handlers.signalled(signum);
            },
            d->context));
    // The slot runs only once this thread has been woken and scheduled; what came before the
    // main thread ends the run normally must still end it as a signal does.
    firstSignal = 0;
    for (int signum : endingSignals) {
        ::sigaction(signum, nullptr, &sourceActions[signum]);
        struct sigaction noting = sourceActions[signum];
        noting.sa_sigaction = noteThenPassOn;
        noting.sa_flags |= SA_SIGINFO;
        ::sigaction(signum, &noting, nullptr);
    }
    ::sigaction(SIGINT, nullptr, &d->interruptAction);

    if (int ends[2]; ::pipe2(ends, O_CLOEXEC) == 0) {
        d->crashRead.reset(ends[0]);
        d->crashWrite.reset(ends[1]);
        ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
        d->crashWatch = d->context->signal_io().connect(
            [self](Glib::IOCondition) {
                int signum = 0;
                if (::read(self->crashRead.get(), &signum, sizeof signum) == sizeof signum &&
                    self->handlers.crashed)
                    self->handlers.crashed(signum);
                return true;
            },
            ends[0], Glib::IOCondition::IO_IN);
    }

    d->thread = std::thread([self] {
        self->context->push_thread_default();
        self->loop->run();
        self->context->pop_thread_default();
    });
}

watchdog::~watchdog()
{
    // From the thread's own loop: a quit before the loop has begun to run would be lost.
    state *self = d.get();
    self->onThread([self] { self->loop->quit(); });
    d->thread.join();
    for (auto *watch : {&d->boundTimer, &d->lookTimer, &d->keyWatch, &d->keyTimer, &d->crashWatch})
        watch->disconnect();
    for (int signum : endingSignals)
        ::sigaction(signum, &sourceActions[signum], nullptr);
    d->signalWatches.clear();
}

void watchdog::bound(int ms, const std::string &message)
{
    state *self = d.get();
    self->onThread([self, ms, message] { self->setBound(ms, message); });
}

void watchdog::watchKeys(int fd)
{
    state *self = d.get();
    self->onThread([self, fd] { self->setKeys(fd); });
}

int watchdog::receivedSignal()
{
    return firstSignal.load();
}

int watchdog::crashFd() const
{
    return d->crashWrite.get();
}

} // namespace boxhost
