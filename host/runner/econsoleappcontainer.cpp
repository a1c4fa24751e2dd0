#include "econsoleappcontainer.h"

#include <glib.h>
#include <glibmm/main.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "childstatus.h"
#include "containerregistry.h"
#include "descriptor.h"
#include "livegroups.h"
#include "outputdrain.h"
#include "pidfd.h"
#include "reaper.h"

namespace {

constexpr std::size_t chunkSize = 64 * 1024;
// What one exit report drains from each pipe at most, so that a writer that never stops (a
// daemon the script left behind) cannot hold the loop; the rest follows through the watches.
constexpr std::size_t drainLimit = 1024 * 1024;

// Runs in the child between fork and exec: only async-signal-safe calls.
void childSetup(gpointer)
{
    // Its own group, so that kill() reaches everything the command starts.
    ::setpgid(0, 0);
    // The host's blocked or ignored signals are no business of the command: a blocked SIGTERM
    // would cost every kill() its grace, an ignored SIGPIPE would keep pipelines running.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
}

using boxhost::descriptor;
using boxhost::retryInterrupted;

// Ends a child that was started but cannot be used, and reaps it.
void discard(GPid child)
{
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    retryInterrupted([child] { return ::waitpid(child, nullptr, 0); });
}

} // namespace

struct eConsoleAppContainer::Private : sigc::trackable {
    enum class phase {
        idle,    // never started
        running, // the child watch reports the exit
        ending,  // kill() handed the group to the reaper, which reports the exit
        exited,  // the exit has been reported (or is being reported)
    };
    enum class result { data, empty, closed };

    explicit Private(eConsoleAppContainer &container) : owner(container) {}

    void start(const eString &command);
    // From the main loop: the output pipe read as it fills, and the exit of child heard of.
    void watch(GPid child);
    bool readable(Glib::IOCondition, int which);
    result readChunk(int which, std::size_t &got);
    void closeStream(int which);
    void childExited(GPid, int status);
    void exited(int status);

    eConsoleAppContainer &owner;
    phase state = phase::idle;
    int pid = -1;
    descriptor pidfd;
    descriptor fds[3]; // stdin, stdout, and stdout's pipe once more as stderr
    sigc::connection watches[3];
    sigc::connection childWatch;
    // Cleared by the destructor: a receiver may delete the container while it is emitting.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::vector<char> buffer;
};

void eConsoleAppContainer::Private::start(const eString &command)
{
    std::string shell = "/bin/sh";
    std::string option = "-c";
    std::string line = command;
    char *argv[] = {shell.data(), option.data(), line.data(), nullptr};
    // One pipe behind both stdout and stderr: the viewer sees the lines in the order the child
    // wrote them, whichever stream each went to.
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    descriptor out(ends[0]);
    descriptor childOut(ends[1]);
    // The C call: a failed start is an ordinary outcome here, not worth an exception (nor the
    // warning glibmm prints for error domains it does not know).
    GPid child = 0;
    int in = -1;
    GError *error = nullptr;
    const gboolean started = g_spawn_async_with_pipes_and_fds(
        nullptr, argv, nullptr,
        static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CLOEXEC_PIPES), &childSetup,
        nullptr, -1, childOut.get(), childOut.get(), nullptr, nullptr, 0, &child, &in, nullptr,
        nullptr, &error);
    childOut.reset();
    if (!started) {
        g_clear_error(&error);
        return;
    }
    descriptor input(in);
    // Also from this side, so that the group exists before anyone can signal it.
    ::setpgid(child, child);
    // The third descriptor: the same pipe's read end once more, as stderr's, never read itself.
    descriptor err(::fcntl(out.get(), F_DUPFD_CLOEXEC, 3));
    // The pidfd tells, without reaping, whether the child's pid (and so its group id) is still
    // ours; without one the group could never be signalled safely, so the start counts as failed.
    descriptor childFd(::pidfd_open(child, 0));
    if (!err || !childFd) {
        discard(child);
        return;
    }

    pid = child;
    pidfd = std::move(childFd);
    fds[0] = std::move(input);
    fds[1] = std::move(out);
    fds[2] = std::move(err);
    buffer.resize(chunkSize);
    state = phase::running;
    boxhost::groupRuns(child);
    watch(child);
}

void eConsoleAppContainer::Private::watch(GPid child)
{
    ::fcntl(fds[1].get(), F_SETFL, ::fcntl(fds[1].get(), F_GETFL) | O_NONBLOCK);
    // The watch is not held back while its callback runs, as the loop would otherwise do by
    // taking the pipe out of its poll set and putting it back around every chunk, each time
    // waking itself for one more round before the next line can come in. A receiver that runs
    // the loop itself may so be handed the next chunk meanwhile: readChunk copies a chunk before
    // it emits and touches nothing after, so that is safe.
    const auto output =
        Glib::IOSource::create(fds[1].get(), Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP |
                                                 Glib::IOCondition::IO_ERR);
    output->set_can_recurse(true);
    watches[1] = output->connect(sigc::bind(sigc::mem_fun(*this, &Private::readable), 1));
    output->attach(Glib::MainContext::get_default());
    childWatch =
        Glib::signal_child_watch().connect(sigc::mem_fun(*this, &Private::childExited), child);
}

// Emits at most one chunk; touches nothing after emitting, the receiver may delete the container.
eConsoleAppContainer::Private::result eConsoleAppContainer::Private::readChunk(int which,
                                                                               std::size_t &got)
{
    const ssize_t n =
        retryInterrupted([&] { return ::read(fds[which].get(), buffer.data(), buffer.size()); });
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return result::empty;
    if (n <= 0) {
        closeStream(which);
        return result::closed;
    }
    got = static_cast<std::size_t>(n);
    const eString chunk(buffer.data(), got);
    owner.m_dataAvail.emit(chunk);
    return result::data;
}

bool eConsoleAppContainer::Private::readable(Glib::IOCondition, int which)
{
    const std::shared_ptr<bool> guard = alive;
    std::size_t got = 0;
    const result r = readChunk(which, got);
    // When the container is gone its destructor has removed this watch already.
    return *guard && r != result::closed;
}

void eConsoleAppContainer::Private::closeStream(int which)
{
    watches[which].disconnect();
    fds[which].reset();
    // stdout and stderr are one pipe: its end is the end of both.
    if (which == 1)
        fds[2].reset();
}

void eConsoleAppContainer::Private::childExited(GPid, int status)
{
    // Reaped by now: the pid may be reused from here on.
    pidfd.reset();
    boxhost::groupGone(pid);
    exited(status);
}

void eConsoleAppContainer::Private::exited(int status)
{
    state = phase::exited;
    childWatch.disconnect();
    const std::shared_ptr<bool> guard = alive;
    // What the child wrote before exiting comes first. EOF is not awaited: whatever it left
    // running may hold the pipes open for ever.
    std::size_t drained = 0;
    while (fds[1] && drained < drainLimit) {
        std::size_t got = 0;
        const result r = readChunk(1, got);
        if (!*guard)
            return;
        if (r != result::data)
            break;
        drained += got;
    }
    fds[0].reset();
    owner.m_appClosed.emit(status);
}

eConsoleAppContainer::eConsoleAppContainer(const eString &command) : d(new Private(*this))
{
    boxhost::enlistContainer(this, sigc::mem_fun(*this, &eConsoleAppContainer::kill));
    d->start(command);
}

eConsoleAppContainer::~eConsoleAppContainer()
{
    *d->alive = false;
    boxhost::delistContainer(this);
    d->childWatch.disconnect();
    for (sigc::connection &watch : d->watches)
        watch.disconnect();
    // Once the child has exited, whatever it left behind is its own business (a daemon the
    // script started on purpose); only a child that still runs gets its group ended. An exit
    // the child watch has not reported yet is reaped here, as nobody watches it any more.
    if (d->state == Private::phase::running &&
        !boxhost::reaper::instance().endGroup(d->pid, d->pidfd)) {
        boxhost::reapExited(d->pidfd.get());
        boxhost::groupGone(d->pid);
    }
    // What still holds the output pipe (a daemon the script left, or the group on its way out)
    // may write on: the pipe is drained until its end instead of breaking under the writer.
    if (d->fds[1])
        boxhost::outputDrain::keep(d->fds[1].release());
    delete d;
}

bool eConsoleAppContainer::running() const
{
    return d->fds[0] && d->fds[1] && d->fds[2];
}

void eConsoleAppContainer::kill()
{
    if (d->state != Private::phase::running)
        return;
    // Refused when the child has exited already; the child watch reports that exit.
    if (!boxhost::reaper::instance().endGroup(d->pid, d->pidfd,
                                              sigc::mem_fun(*d, &Private::exited)))
        return;
    d->childWatch.disconnect();
    d->state = Private::phase::ending;
}

int eConsoleAppContainer::getPid() const
{
    return d->pid;
}

int eConsoleAppContainer::getFd(int which) const
{
    return which >= 0 && which <= 2 ? d->fds[which].get() : -1;
}
