#include "watchdog.h"

#include <glib-unix.h>
#include <glib.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

namespace boxhost {
namespace {

// How long a key may wait unread before the watchdog takes it: the main loop reads keys at
// once when it runs at all.
constexpr int keyUnreadMs = 300;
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

void destroySource(GSource *&source)
{
    if (source) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    source = nullptr;
}

} // namespace

struct watchdog::state {
    slots handlers;
    GMainContext *context = nullptr;
    GMainLoop *loop = nullptr;
    std::vector<GSource *> signalSources;
    GSource *crashSource = nullptr;
    // Touched on the watchdog's thread only.
    GSource *boundSource = nullptr;
    GSource *lookSource = nullptr;
    int lookMs = firstLookMs;
    // SIGINT's handling as the signal source set it up.
    struct sigaction interruptAction {};
    GSource *keySource = nullptr;
    GSource *keyTimer = nullptr;
    int keyFd = -1;
    int crashPipe[2] = {-1, -1};
    std::string boundMessage;
    std::thread thread;

    // Runs fn on the watchdog's thread.
    void onThread(std::function<void()> fn)
    {
        auto *call = new std::function<void()>(std::move(fn));
        g_main_context_invoke_full(
            context, G_PRIORITY_HIGH,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()> *>(data))();
                return G_SOURCE_REMOVE;
            },
            call, [](gpointer data) { delete static_cast<std::function<void()> *>(data); });
    }

    void setBound(int ms, const std::string &message)
    {
        destroySource(boundSource);
        destroySource(lookSource);
        if (ms <= 0)
            return;
        lookMs = firstLookMs;
        lookLater();
        boundMessage = message;
        once<&state::boundSource, &state::boundOver>(ms);
    }

    // At most once, on the watchdog's thread, ms from now: the source field holds the timeout
    // until it fires, and is null again when act runs.
    template <GSource *state::*source, void (state::*act)()> void once(int ms)
    {
        this->*source = g_timeout_source_new(static_cast<guint>(ms));
        g_source_set_callback(
            this->*source,
            [](gpointer data) -> gboolean {
                auto *self = static_cast<state *>(data);
                g_source_unref(self->*source);
                self->*source = nullptr;
                (self->*act)();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
        g_source_attach(this->*source, context);
    }

    void boundOver()
    {
        if (handlers.overran)
            handlers.overran(boundMessage);
    }

    void lookLater() { once<&state::lookSource, &state::lookAtInterrupt>(lookMs); }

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
        destroySource(keySource);
        destroySource(keyTimer);
        keyFd = fd;
        if (fd < 0)
            return;
        keySource = g_unix_fd_source_new(fd, G_IO_IN);
        g_source_set_callback(keySource,
                              G_SOURCE_FUNC(+[](int, GIOCondition, gpointer data) -> gboolean {
                                  static_cast<state *>(data)->keyWaiting();
                                  return G_SOURCE_REMOVE;
                              }),
                              this, nullptr);
        g_source_attach(keySource, context);
    }

    // A key came; whether the main loop takes it shows after a while.
    void keyWaiting()
    {
        g_source_unref(keySource);
        keySource = nullptr;
        once<&state::keyTimer, &state::lookAtUnreadKeys>(keyUnreadMs);
    }

    void lookAtUnreadKeys()
    {
        const int fd = keyFd;
        pollfd ready = {fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
            // Still unread: nobody runs the main loop. Take what is there, and only that.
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
    d->context = g_main_context_new();
    d->loop = g_main_loop_new(d->context, FALSE);

    for (int signum : endingSignals) {
        GSource *source = g_unix_signal_source_new(signum);
        auto *pair = new std::pair<state *, int>(d.get(), signum);
        g_source_set_callback(
            source,
            [](gpointer data) -> gboolean {
                auto *which = static_cast<std::pair<state *, int> *>(data);
                if (which->first->handlers.signalled)
                    which->first->handlers.signalled(which->second);
                return G_SOURCE_CONTINUE;
            },
            pair, [](gpointer data) { delete static_cast<std::pair<state *, int> *>(data); });
        g_source_attach(source, d->context);
        d->signalSources.push_back(source);
    }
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

    if (::pipe2(d->crashPipe, O_CLOEXEC) == 0) {
        ::fcntl(d->crashPipe[0], F_SETFL, O_NONBLOCK);
        d->crashSource = g_unix_fd_source_new(d->crashPipe[0], G_IO_IN);
        g_source_set_callback(d->crashSource,
                              G_SOURCE_FUNC(+[](int fd, GIOCondition, gpointer data) -> gboolean {
                                  int signum = 0;
                                  if (::read(fd, &signum, sizeof signum) == sizeof signum) {
                                      auto *self = static_cast<state *>(data);
                                      if (self->handlers.crashed)
                                          self->handlers.crashed(signum);
                                  }
                                  return G_SOURCE_CONTINUE;
                              }),
                              d.get(), nullptr);
        g_source_attach(d->crashSource, d->context);
    }

    state *self = d.get();
    d->thread = std::thread([self] {
        g_main_context_push_thread_default(self->context);
        g_main_loop_run(self->loop);
        g_main_context_pop_thread_default(self->context);
    });
}

watchdog::~watchdog()
{
    // From the thread's own loop: a quit before the loop has begun to run would be lost.
    state *self = d.get();
    self->onThread([self] { g_main_loop_quit(self->loop); });
    d->thread.join();
    destroySource(d->boundSource);
    destroySource(d->lookSource);
    destroySource(d->keySource);
    destroySource(d->keyTimer);
    destroySource(d->crashSource);
    for (int signum : endingSignals)
        ::sigaction(signum, &sourceActions[signum], nullptr);
    for (GSource *&source : d->signalSources)
        destroySource(source);
    for (int fd : d->crashPipe)
        if (fd >= 0)
            ::close(fd);
    g_main_loop_unref(d->loop);
    g_main_context_unref(d->context);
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
    return d->crashPipe[1];
}

} // namespace boxhost
