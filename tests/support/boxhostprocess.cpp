#include "boxhostprocess.h"

#include <gtest/gtest.h>

#include <glibmm/init.h>
#include <glibmm/main.h>
#include <glibmm/spawn.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "buildpaths.h"
#include "waitscale.h"

namespace testsupport {
namespace {

// Reads what fd holds now into text; false once the far end is closed.
bool drain(int fd, std::string &text)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

// The program as started: its pid and the read ends of its standard output and error.
struct Spawned {
    Glib::Pid pid = 0;
    int outFd = -1;
    int errFd = -1;
};

// Starts argv (argv[0] looked up in PATH), in a process group of its own so that the bound can
// end it and whatever it started, its output on non-blocking pipes. Throws Glib::Error when it
// cannot.
Spawned spawnProgram(const std::vector<std::string> &argv,
                     const std::optional<std::vector<std::string>> &environment)
{
    Spawned child;
    const auto flags = Glib::SpawnFlags::DO_NOT_REAP_CHILD | Glib::SpawnFlags::SEARCH_PATH;
    const auto ownGroup = [] { setpgid(0, 0); };
    if (environment)
        Glib::spawn_async_with_pipes("", argv, *environment, flags, ownGroup, &child.pid, nullptr,
                                     &child.outFd, &child.errFd);
    else
        Glib::spawn_async_with_pipes("", argv, flags, ownGroup, &child.pid, nullptr, &child.outFd,
                                     &child.errFd);
    fcntl(child.outFd, F_SETFL, O_NONBLOCK);
    fcntl(child.errFd, F_SETFL, O_NONBLOCK);
    return child;
}

// Reads child's output into result until it exits, or until boundSeconds (widened by the
// suite's factor) have passed and its group is killed (result.timedOut); closes the pipes and
// reaps the child. Its wait status, or nothing when it did not exit.
std::optional<int> collect(const Spawned &child, int boundSeconds, ProcessResult &result)
{
    // A private context: an eApp of the test process must not run while boxhost does.
    auto context = Glib::MainContext::create();
    auto loop = Glib::MainLoop::create(context);
    std::optional<int> waitStatus;

    auto watch = [&](int fd, std::string &text) {
        auto source =
            Glib::IOSource::create(fd, Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
        source->connect([fd, &text](Glib::IOCondition) { return drain(fd, text); });
        source->attach(context);
        return source;
    };
    auto outSource = watch(child.outFd, result.out);
    auto errSource = watch(child.errFd, result.err);
    context->signal_child_watch().connect(
        [&](Glib::Pid, int status) {
            waitStatus = status;
            loop->quit();
        },
        child.pid);
    context->signal_timeout().connect(
        [&] {
            result.timedOut = true;
            kill(-child.pid, SIGKILL);
            return false;
        },
        static_cast<unsigned>(scaledMs(boundSeconds * 1000)));
    loop->run();

    // What it wrote before it exited is in the pipes; what a process it left behind writes
    // later is not ours to wait for.
    outSource->destroy();
    errSource->destroy();
    drain(child.outFd, result.out);
    drain(child.errFd, result.err);
    close(child.outFd);
    close(child.errFd);
    Glib::spawn_close_pid(child.pid);
    return waitStatus;
}

// What a wait status says as an exit code: the code a child exited with, 128 + the signal one
// was killed by; else -1.
int exitCode(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

} // namespace

std::vector<nlohmann::json> ProcessResult::jsonLines() const
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded())
            ADD_FAILURE() << "standard output holds a line that is no JSON: " << line;
        else
            lines.push_back(std::move(parsed));
    }
    return lines;
}

ProcessResult runBoxhost(const std::vector<std::string> &args, int boundSeconds,
                         const std::optional<std::vector<std::string>> &environment)
{
    std::vector<std::string> argv = boxhostCommand();
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, boundSeconds, environment);
}

ProcessResult runCommand(const std::vector<std::string> &argv, int boundSeconds,
                         const std::optional<std::vector<std::string>> &environment)
{
    ProcessResult result;
    Glib::init();
    Spawned child;
    try {
        child = spawnProgram(argv, environment);
    } catch (const Glib::Error &error) {
        result.startError = error.what();
        return result;
    }
    const std::optional<int> waitStatus = collect(child, boundSeconds, result);
    if (waitStatus && !result.timedOut)
        result.status = exitCode(*waitStatus);
    return result;
}

} // namespace testsupport
