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

} // namespace

std::vector<nlohmann::json> processResult::jsonLines() const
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

processResult runBoxhost(const std::vector<std::string> &args, int boundSeconds,
                         const std::optional<std::vector<std::string>> &environment)
{
    processResult result;
    Glib::init();
    std::vector<std::string> argv = {boxhostPath()};
    argv.insert(argv.end(), args.begin(), args.end());

    Glib::Pid pid = 0;
    int outFd = -1;
    int errFd = -1;
    try {
        // Its own process group, so that the bound can end boxhost and whatever it started.
        const auto flags = Glib::SpawnFlags::DO_NOT_REAP_CHILD;
        const auto ownGroup = [] { setpgid(0, 0); };
        if (environment)
            Glib::spawn_async_with_pipes("", argv, *environment, flags, ownGroup, &pid, nullptr,
                                         &outFd, &errFd);
        else
            Glib::spawn_async_with_pipes("", argv, flags, ownGroup, &pid, nullptr, &outFd, &errFd);
    } catch (const Glib::Error &error) {
        result.startError = error.what();
        return result;
    }
    fcntl(outFd, F_SETFL, O_NONBLOCK);
    fcntl(errFd, F_SETFL, O_NONBLOCK);

    // A private context: an eApp of the test process must not run while boxhost does.
    auto context = Glib::MainContext::create();
    auto loop = Glib::MainLoop::create(context);
    int waitStatus = 0;
    bool exited = false;

    auto watch = [&](int fd, std::string &text) {
        auto source =
            Glib::IOSource::create(fd, Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
        source->connect([fd, &text](Glib::IOCondition) { return drain(fd, text); });
        source->attach(context);
        return source;
    };
    auto outSource = watch(outFd, result.out);
    auto errSource = watch(errFd, result.err);
    context->signal_child_watch().connect(
        [&](Glib::Pid, int status) {
            waitStatus = status;
            exited = true;
            loop->quit();
        },
        pid);
    context->signal_timeout().connect(
        [&] {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            return false;
        },
        static_cast<unsigned>(scaledMs(boundSeconds * 1000)));
    loop->run();

    // What it wrote before it exited is in the pipes; what a process it left behind writes
    // later is not ours to wait for.
    outSource->destroy();
    errSource->destroy();
    drain(outFd, result.out);
    drain(errFd, result.err);
    close(outFd);
    close(errFd);
    Glib::spawn_close_pid(pid);

    if (!exited || result.timedOut)
        result.status = -1;
    else if (WIFEXITED(waitStatus))
        result.status = WEXITSTATUS(waitStatus);
    else if (WIFSIGNALED(waitStatus))
        result.status = 128 + WTERMSIG(waitStatus);
    return result;
}

} // namespace testsupport
