#include "sandbox.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "descriptor.h"
#include "execsetup.h"

namespace boxhost {
namespace {

// Where bubblewrap reports the inner program's start and exit, in the child's descriptors.
constexpr int statusFdInChild = 3;

// The number a status line of bubblewrap gives for key, if it has one.
bool reported(const std::string &text, const char *key, int &value)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto report = nlohmann::json::parse(line, nullptr, false);
        if (report.is_object() && report.contains(key) && report[key].is_number_integer()) {
            value = report[key].get<int>();
            return true;
        }
    }
    return false;
}

// Reads what is there now on fd into text; false once the far end is closed.
bool readAvailable(int fd, std::string &text)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = retryInterrupted([&] { return ::read(fd, buffer, sizeof buffer); });
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        return got < 0 && errno == EAGAIN;
    }
}

// The signals that end a run from outside, and the one that says bubblewrap has gone: blocked
// while we wait, and read from a signalfd instead.
sigset_t waitedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signum : {SIGINT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&set, signum);
    return set;
}

// The signals we wait for, each at its default (an ignored one would never arrive, whatever
// started us ignored it) and blocked, so that they queue for the signalfd. They stay blocked
// after the run: one that comes as it ends was the inner program's to act on, and must not end
// this process before it has passed on the inner program's exit status.
struct signalsHeld {
    signalsHeld()
    {
        const sigset_t set = waitedSignals();
        sigprocmask(SIG_BLOCK, &set, &before);
        for (int signum : {SIGINT, SIGTERM, SIGHUP, SIGCHLD})
            ::signal(signum, SIG_DFL);
        fd.reset(signalfd(-1, &set, SFD_CLOEXEC));
    }

    sigset_t before; // the mask as it was, which bubblewrap starts with
    descriptor fd;
};

// In bubblewrap between fork and exec: async-signal-safe calls only. Its status pipe goes to
// statusFdInChild and every other descriptor past the standard three is closed on exec;
// bubblewrap, and so the program, start with the signals the caller blocks unblocked and, with
// signalsToProgram, SIGINT, SIGTERM and SIGHUP ignored. errno of a failed exec goes to errorFd.
[[noreturn]] void becomeBubblewrap(const char *path, char *const *argv, char *const *envp,
                                   int statusFd, int errorFd, bool signalsToProgram,
                                   const sigset_t &mask)
{
    if (signalsToProgram)
        for (int signum : {SIGINT, SIGTERM, SIGHUP})
            ::signal(signum, SIG_IGN);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    if (statusFd == statusFdInChild)
        fcntl(statusFd, F_SETFD, 0);
    else if (errorFd == statusFdInChild) {
        // The error pipe moves out of the way first.
        const int moved = fcntl(errorFd, F_DUPFD_CLOEXEC, statusFdInChild + 1);
        dup2(statusFd, statusFdInChild);
        errorFd = moved;
    } else
        dup2(statusFd, statusFdInChild);
    close_range(statusFdInChild + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execve(path, argv, envp);
    const int why = errno;
    [[maybe_unused]] const ssize_t told = write(errorFd, &why, sizeof why);
    _exit(127);
}

// Waits for bubblewrap, collecting what it reports on statusFd: one JSON object per line, the
// inner program's pid first and, when it ran to its end, its "exit-code". SIGINT, SIGTERM and
// SIGHUP meanwhile go on to the inner program, which ends its run and so bubblewrap's.
int waitFor(pid_t pid, int statusFd, int signalFd, std::string &reports)
{
    fcntl(statusFd, F_SETFL, O_NONBLOCK);
    pollfd watched[] = {{signalFd, POLLIN, 0}, {statusFd, POLLIN, 0}};
    for (;;) {
        int status = 0;
        const pid_t ended = retryInterrupted([&] { return waitpid(pid, &status, WNOHANG); });
        if (ended == pid || (ended < 0 && errno == ECHILD)) {
            // Whatever still holds the pipe's far end must not keep us reading.
            readAvailable(statusFd, reports);
            return status;
        }
        if (retryInterrupted([&] { return ::poll(watched, 2, -1); }) < 0)
            continue;
        if (watched[1].revents != 0 && !readAvailable(statusFd, reports))
            watched[1].fd = -1;
        if (watched[0].revents == 0)
            continue;
        signalfd_siginfo info{};
        if (::read(signalFd, &info, sizeof info) != sizeof info)
            continue;
        const int signum = static_cast<int>(info.ssi_signo);
        if (signum == SIGCHLD)
            continue;
        int inner = 0;
        // Before the inner program runs, bubblewrap itself is ended (it may ignore the signal
        // itself).
        if (reported(reports, "child-pid", inner))
            ::kill(inner, signum);
        else
            ::kill(pid, SIGKILL);
    }
}

// varDir, made absolute, when it can be laid over /var: a directory, and not /var itself.
result<std::string> overVar(const std::string &varDir)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(varDir, ec))
        return failed("no directory " + varDir + " to lay over /var");
    // /var itself, by whatever name (a link, a bind mount): laid over itself it stays the
    // machine's, and what the plugin's scripts do would happen to it.
    struct stat given {};
    struct stat var {};
    if (::stat(varDir.c_str(), &given) == 0 && ::stat("/var", &var) == 0 &&
        given.st_dev == var.st_dev && given.st_ino == var.st_ino)
        return failed(varDir + " is /var itself: the plugin's scripts would act on this "
                               "machine's /var; give a directory of its own");
    return std::filesystem::absolute(varDir, ec).string();
}

result<std::string> workingDirectory()
{
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    if (ec)
        return failed("the current directory no longer exists (" + ec.message() +
                      "); start boxhost from one that does");
    return cwd;
}

// What bubblewrap's wait status and reports say of a run that dir was laid over /var for.
result<int> verdict(int status, const std::string &reports, const std::string &dir)
{
    int code = 0;
    if (reported(reports, "exit-code", code))
        return code;
    if (WIFSIGNALED(status))
        return failed("bwrap was killed by signal " + std::to_string(WTERMSIG(status)) +
                      " while laying " + dir + " over /var");
    return failed("bwrap could not lay " + dir +
                  " over /var (user namespaces or mounts not allowed?); it exited with " +
                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status));
}

} // namespace

sandbox::sandbox(std::string dir, bool endWithCallerToo, bool signalsToProgramOnly)
    : varDir(std::move(dir)), endWithCaller(endWithCallerToo),
      signalsToProgram(signalsToProgramOnly)
{}

std::vector<std::string> sandbox::command(const std::string &dir, const std::string &cwd,
                                          const std::vector<std::string> &argv) const
{
    std::vector<std::string> line = {"bwrap",
                                     "--json-status-fd",
                                     std::to_string(statusFdInChild),
                                     "--dev-bind",
                                     "/",
                                     "/",
                                     "--bind",
                                     dir,
                                     "/var",
                                     "--chdir",
                                     cwd};
    if (endWithCaller)
        line.push_back("--die-with-parent");
    line.push_back("--");
    line.insert(line.end(), argv.begin(), argv.end());
    return line;
}

result<int> sandbox::run(const std::vector<std::string> &argv,
                         const std::vector<std::string> &extraEnv) const
{
    const auto dir = overVar(varDir);
    if (!dir)
        return failed(dir.reason());
    const auto cwd = workingDirectory();
    if (!cwd)
        return failed(cwd.reason());
    const std::string bwrap = findOnPath("bwrap");
    if (bwrap.empty())
        return failed("cannot start bwrap to lay " + *dir +
                      " over /var: it is not on PATH (install bubblewrap)");
    int status[2];
    int error[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        return failed("cannot set up the sandbox: out of descriptors");
    const descriptor statusRead(status[0]);
    descriptor statusWrite(status[1]);
    if (pipe2(error, O_CLOEXEC) != 0)
        return failed("cannot set up the sandbox: out of descriptors");
    const descriptor errorRead(error[0]);
    descriptor errorWrite(error[1]);

    std::vector<std::string> line = command(*dir, *cwd, argv);
    std::vector<std::string> env = environmentWith(extraEnv);
    const std::vector<char *> args = pointersTo(line);
    const std::vector<char *> envp = pointersTo(env);

    const signalsHeld held;
    if (held.fd.get() < 0)
        return failed(std::string("cannot set up the sandbox: no signalfd (") +
                      std::strerror(errno) + ")");
    const pid_t pid = fork();
    if (pid == 0)
        becomeBubblewrap(bwrap.c_str(), args.data(), envp.data(), statusWrite.get(),
                         errorWrite.get(), signalsToProgram, held.before);
    if (pid < 0)
        return failed("cannot start bwrap to lay " + *dir + " over /var: " + std::strerror(errno));
    statusWrite.reset();
    errorWrite.reset();
    int why = 0;
    if (retryInterrupted([&] { return ::read(errorRead.get(), &why, sizeof why); }) == sizeof why) {
        waitpid(pid, nullptr, 0);
        return failed("cannot start bwrap to lay " + *dir + " over /var: " + std::strerror(why));
    }
    std::string reports;
    const int ended = waitFor(pid, statusRead.get(), held.fd.get(), reports);
    return verdict(ended, reports, *dir);
}

} // namespace boxhost
