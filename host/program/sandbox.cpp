#include "sandbox.h"

#include <glib-unix.h>
#include <glib.h>
#include <glibmm/init.h>
#include <glibmm/main.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <sstream>

#include "descriptor.h"

namespace boxhost {
namespace {

// Where bubblewrap reports the inner program's start and exit, in the child's descriptors.
constexpr int statusFdInChild = 3;
// What ends a run from outside: passed on to the program inside.
const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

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

// Runs in bubblewrap between fork and exec: async-signal-safe calls only.
void ignoreEndingSignals(gpointer)
{
    for (int signum : endingSignals)
        ::signal(signum, SIG_IGN);
}

// Waits for bubblewrap, collecting what it reports on statusFd: one JSON object per line, the
// inner program's pid first and, when it ran to its end, its "exit-code". SIGINT, SIGTERM and
// SIGHUP meanwhile go on to the inner program, which ends its run and so bubblewrap's.
int waitFor(GPid pid, int statusFd, std::string &reports)
{
    // A private context: the caller's main loop, if any, must not run while we wait.
    auto context = Glib::MainContext::create();
    auto loop = Glib::MainLoop::create(context);
    int status = 0;
    context->signal_child_watch().connect(
        [&](GPid, int childStatus) {
            status = childStatus;
            loop->quit();
        },
        pid);
    fcntl(statusFd, F_SETFL, O_NONBLOCK);
    auto statusSource =
        Glib::IOSource::create(statusFd, Glib::IOCondition::IO_IN | Glib::IOCondition::IO_HUP);
    statusSource->connect(
        [statusFd, &reports](Glib::IOCondition) { return readAvailable(statusFd, reports); });
    statusSource->attach(context);

    struct forwarding {
        int signum;
        GPid bwrap;
        const std::string *reports;
    };
    std::vector<GSource *> signalSources;
    std::vector<std::unique_ptr<forwarding>> forwards;
    for (int signum : endingSignals) {
        forwards.push_back(std::make_unique<forwarding>(forwarding{signum, pid, &reports}));
        GSource *source = g_unix_signal_source_new(signum);
        g_source_set_callback(
            source,
            [](gpointer data) -> gboolean {
                const auto *forward = static_cast<forwarding *>(data);
                int inner = 0;
                // Before the inner program runs, bubblewrap itself is ended (it may ignore the
                // signal itself).
                if (reported(*forward->reports, "child-pid", inner))
                    ::kill(inner, forward->signum);
                else
                    ::kill(forward->bwrap, SIGKILL);
                return G_SOURCE_CONTINUE;
            },
            forwards.back().get(), nullptr);
        g_source_attach(source, context->gobj());
        signalSources.push_back(source);
    }

    loop->run();
    // One that comes from now on was the inner program's to act on: it must not end this
    // process before it has passed on the inner program's exit status.
    sigset_t ending;
    sigemptyset(&ending);
    for (int signum : endingSignals)
        sigaddset(&ending, signum);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    for (GSource *source : signalSources) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    statusSource->destroy();
    // Whatever still holds the pipe's far end must not keep us reading.
    readAvailable(statusFd, reports);
    g_spawn_close_pid(pid);
    return status;
}

// The environment of this process with extra ("NAME=value" each) set in it, for a spawn.
std::unique_ptr<char *, void (*)(char **)> environmentWith(const std::vector<std::string> &extra)
{
    char **env = g_get_environ();
    for (const auto &entry : extra) {
        const auto eq = entry.find('=');
        env = g_environ_setenv(env, entry.substr(0, eq).c_str(),
                               eq == std::string::npos ? "" : entry.c_str() + eq + 1, TRUE);
    }
    return {env, g_strfreev};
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
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return failed("cannot set up the sandbox: out of descriptors");
    const descriptor statusRead(ends[0]);
    descriptor statusWrite(ends[1]);

    const std::vector<std::string> line = command(*dir, *cwd, argv);
    std::vector<const char *> args;
    for (const auto &arg : line)
        args.push_back(arg.c_str());
    args.push_back(nullptr);
    const auto env = environmentWith(extraEnv);

    Glib::init();
    const int sourceFds[] = {statusWrite.get()};
    const int targetFds[] = {statusFdInChild};
    GPid pid = 0;
    GError *spawnError = nullptr;
    const gboolean started = g_spawn_async_with_pipes_and_fds(
        nullptr, args.data(), env.get(),
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CHILD_INHERITS_STDIN),
        signalsToProgram ? &ignoreEndingSignals : nullptr, nullptr, -1, -1, -1, sourceFds,
        targetFds, 1, &pid, nullptr, nullptr, nullptr, &spawnError);
    statusWrite.reset();
    if (!started) {
        const std::string why = spawnError ? spawnError->message : "unknown error";
        g_clear_error(&spawnError);
        return failed("cannot start bwrap to lay " + *dir + " over /var: " + why);
    }
    std::string reports;
    const int status = waitFor(pid, statusRead.get(), reports);
    return verdict(status, reports, *dir);
}

} // namespace boxhost
