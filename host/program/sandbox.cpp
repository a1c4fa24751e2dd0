#include "sandbox.h"

#include <glib.h>
#include <glibmm/init.h>
#include <glibmm/main.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace boxhost {
namespace {

// Where bubblewrap reports the inner program's start and exit, in the child's descriptors.
constexpr int statusFdInChild = 3;

// Reads what bubblewrap wrote on its status pipe: one JSON object per line. The inner program
// ran to its end exactly when an "exit-code" was reported; bubblewrap exits with that code.
bool innerExitCode(int fd, int &code)
{
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto report = nlohmann::json::parse(line, nullptr, false);
        if (report.is_object() && report.contains("exit-code") &&
            report["exit-code"].is_number_integer()) {
            code = report["exit-code"].get<int>();
            return true;
        }
    }
    return false;
}

int waitFor(GPid pid)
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
    loop->run();
    g_spawn_close_pid(pid);
    return status;
}

} // namespace

sandbox::sandbox(std::string dir, bool endWithCallerToo)
    : varDir(std::move(dir)), endWithCaller(endWithCallerToo)
{}

std::string sandbox::executablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

sandbox::outcome sandbox::run(const std::vector<std::string> &argv,
                              const std::vector<std::string> &extraEnv) const
{
    outcome result;
    std::error_code ec;
    if (!std::filesystem::is_directory(varDir, ec)) {
        result.error = "no directory " + varDir + " to lay over /var";
        return result;
    }
    const std::string dir = std::filesystem::absolute(varDir, ec).string();
    const std::string cwd = std::filesystem::current_path(ec).string();

    int statusPipe[2];
    if (pipe2(statusPipe, O_CLOEXEC) != 0) {
        result.error = "cannot set up the sandbox: out of descriptors";
        return result;
    }

    std::vector<std::string> command = {"bwrap",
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
        command.push_back("--die-with-parent");
    command.push_back("--");
    command.insert(command.end(), argv.begin(), argv.end());
    std::vector<const char *> args;
    for (const auto &arg : command)
        args.push_back(arg.c_str());
    args.push_back(nullptr);

    char **env = g_get_environ();
    for (const auto &entry : extraEnv) {
        const auto eq = entry.find('=');
        env = g_environ_setenv(env, entry.substr(0, eq).c_str(),
                               eq == std::string::npos ? "" : entry.c_str() + eq + 1, TRUE);
    }

    Glib::init();
    const int sourceFds[] = {statusPipe[1]};
    const int targetFds[] = {statusFdInChild};
    GPid pid = 0;
    GError *spawnError = nullptr;
    const gboolean started = g_spawn_async_with_pipes_and_fds(
        nullptr, args.data(), env,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CHILD_INHERITS_STDIN),
        nullptr, nullptr, -1, -1, -1, sourceFds, targetFds, 1, &pid, nullptr, nullptr, nullptr,
        &spawnError);
    g_strfreev(env);
    close(statusPipe[1]);
    if (!started) {
        result.error = std::string("cannot start bwrap to lay ") + dir +
                       " over /var: " + (spawnError ? spawnError->message : "unknown error");
        g_clear_error(&spawnError);
        close(statusPipe[0]);
        return result;
    }

    const int status = waitFor(pid);
    // Whatever still holds the pipe's far end must not keep us reading.
    fcntl(statusPipe[0], F_SETFL, O_NONBLOCK);
    int code = 0;
    const bool ran = innerExitCode(statusPipe[0], code);
    close(statusPipe[0]);

    if (ran) {
        result.ran = true;
        result.status = code;
    } else if (WIFSIGNALED(status)) {
        result.error = "bwrap was killed by signal " + std::to_string(WTERMSIG(status)) +
                       " while laying " + dir + " over /var";
    } else {
        result.error = "bwrap could not lay " + dir +
                       " over /var (user namespaces or mounts not allowed?); it exited with " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
    }
    return result;
}

} // namespace boxhost
