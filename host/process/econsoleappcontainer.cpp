#include "econsoleappcontainer.h"

#include <glib.h>
#include <glibmm/main.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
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

// Runs in the child between fork and exec: only async-signal-safe calls. parent is the pid of
// the host.
void childSetup(gpointer parent)
{
    // Its own group, so that kill() reaches everything the command starts.
    ::setpgid(0, 0);
    // The host's blocked or ignored signals are no business of the command: a blocked SIGTERM
    // would cost every kill() its grace, an ignored SIGPIPE would keep pipelines running.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // Should the host be killed outright, a command that still runs hears of it (SIGTERM), and a
    // script that traps it can end what it started; the host may have gone before this call.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != static_cast<pid_t>(reinterpret_cast<intptr_t>(parent)))
        ::raise(SIGTERM);
}

using boxhost::descriptor;
using boxhost::retryInterrupted;

// What a command's group leaves behind when its shell exits (a job it put in the background)
// would be handed to init and lost to the host; as the processes' subreaper the host gets them
// instead, so that they are its own descendants while it ends the group, and are found without
// reading every process on the machine. Once, before the first command starts.
void becomeSubreaper()
{
    static const bool done = [] {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        return true;
    }();
    (void)done;
}

// One line on standard error: which command could not be started, and why. The window goes on
// as for any failed start; the viewer of the host's output learns what happened. One write, so
// that the line stays whole beside what the scripts write there.
void cannotStart(const eString &command, const std::string &why)
{
    const std::string line = "boxhost: cannot start '" + command + "': " + why + "\n";
    const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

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
    void watch();
    bool readable(Glib::IOCondition, int which);
    result readChunk(int which, std::size_t &got);
    void closeStream(int which);
    bool leaderExited(Glib::IOCondition);
    void exited(int status);
    // The leader has exited: what is left of its group is ended, and the leader then reaped.
    void endTheRest();
    // For the registry: the child ended if it runs, else the rest of its group.
    void endAll();

    eConsoleAppContainer &owner;
    phase state = phase::idle;
    int pid = -1;
    // Held until the group is ended: an exited leader stays unreaped meanwhile, so that its pid,
    // and with it the group id, cannot be reused while the rest of the group may be signalled.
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
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        cannotStart(command, std::string("no pipe for its output: ") + std::strerror(errno));
        return;
    }
    descriptor out(ends[0]);
    descriptor childOut(ends[1]);
    // The C call: a failed start is an ordinary outcome here, not worth an exception (nor the
    // warning glibmm prints for error domains it does not know).
    GPid child = 0;
    int in = -1;
    GError *error = nullptr;
    becomeSubreaper();
    const gboolean started = g_spawn_async_with_pipes_and_fds(
        nullptr, argv, nullptr,
        static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CLOEXEC_PIPES), &childSetup,
        reinterpret_cast<gpointer>(static_cast<intptr_t>(::getpid())), -1, childOut.get(),
        childOut.get(), nullptr, nullptr, 0, &child, &in, nullptr, nullptr, &error);
    childOut.reset();
    if (!started) {
        cannotStart(command,
                    std::string("no shell for it: ") + (error ? error->message : "unknown error"));
        g_clear_error(&error);
        return;
    }
    descriptor input(in);
    // Also from this side, so that the group exists before anyone can signal it.
    ::setpgid(child, child);
    // The third descriptor: the same pipe's read end once more, as stderr's, never read itself.
    descriptor err(::fcntl(out.get(), F_DUPFD_CLOEXEC, 3));
    const int errWhy = errno;
    // The pidfd tells, without reaping, whether the child's pid (and so its group id) is still
    // ours; without one the group could never be signalled safely, so the start counts as failed.
    descriptor childFd(::pidfd_open(child, 0));
    if (!err || !childFd) {
        const std::string why =
            !err ? std::string("no second descriptor for its output: ") + std::strerror(errWhy)
                 : std::string("no process descriptor for it: ") + std::strerror(errno);
        discard(child);
        cannotStart(command, why);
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
    watch();
}

void eConsoleAppContainer::Private::watch()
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
    // The pidfd turns readable when the child exits; the exit is read without reaping it.
    childWatch =
        Glib::signal_io().connect(sigc::mem_fun(*this, &Private::leaderExited), pidfd.get(),
                                  Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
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

bool eConsoleAppContainer::Private::leaderExited(Glib::IOCondition)
{
    siginfo_t info;
    if (!boxhost::unreaped(pidfd.get(), info)) {
        // Reaped behind the host's back: the pid is no longer ours to signal.
        pidfd.reset();
        boxhost::groupGone(pid);
        exited(0);
        return false;
    }
    if (info.si_pid == 0)
        return true;
    exited(boxhost::waitStatus(info));
    return false;
}

void eConsoleAppContainer::Private::endTheRest()
{
    if (pidfd)
        boxhost::reaper::instance().endRest(pid, pidfd);
}

void eConsoleAppContainer::Private::endAll()
{
    if (state == phase::running)
        owner.kill();
    if (state == phase::running) {
        // Exited, but the watch has not said so yet: the exit is reported from the loop as the
        // watch would have, and the rest of the group is ended now, with the run.
        siginfo_t info;
        if (!boxhost::unreaped(pidfd.get(), info) || info.si_pid == 0)
            return;
        childWatch.disconnect();
        state = phase::exited;
        const int status = boxhost::waitStatus(info);
        const std::shared_ptr<bool> guard = alive;
        // A zero timeout, as the loop's soon() (a layer this one does not see): the next round.
        Glib::signal_timeout().connect_once(
            [this, guard, status] {
                if (*guard)
                    exited(status);
            },
            0);
    }
    if (state == phase::exited)
        endTheRest();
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
    boxhost::enlistContainer(this, sigc::mem_fun(*d, &Private::endAll));
    d->start(command);
}

eConsoleAppContainer::~eConsoleAppContainer()
{
    *d->alive = false;
    boxhost::delistContainer(this);
    d->childWatch.disconnect();
    for (sigc::connection &watch : d->watches)
        watch.disconnect();
    // Nothing of the child's group outlives the container: a child that still runs has its
    // group ended, and one that has exited (reported or not) has the rest of it ended, what it
    // put in the background. Only what left the group stays (a daemon in a session of its own).
    if (d->state == Private::phase::running &&
        !boxhost::reaper::instance().endGroup(d->pid, d->pidfd))
        d->endTheRest();
    else if (d->state == Private::phase::exited)
        d->endTheRest();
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
