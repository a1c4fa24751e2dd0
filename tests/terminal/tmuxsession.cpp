#include "tmuxsession.h"

#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <glib.h>

#include "waitscale.h"

namespace terminaltest {
namespace {

// How often a wait looks at the screen.
constexpr int pollMs = 50;

// Sessions made so far in this process. Each has a socket of its own: a server told to end
// may still be going when the next session of a test starts, and a client that reaches it
// fails ("server exited unexpectedly").
int sessions = 0;

} // namespace

TmuxSession::TmuxSession(const std::string &socketDir, const std::vector<std::string> &command,
                         int columns, int rows, const std::vector<std::string> &environment)
    : m_socket(socketDir + "/tmux" + std::to_string(++sessions) + ".socket")
{
    const std::string config = socketDir + "/tmux.conf";
    std::vector<std::string> args = {
        "-f", config, "new-session",           "-d", "-s",
        "t",  "-x",   std::to_string(columns), "-y", std::to_string(rows)};
    for (const auto &setting : environment)
        args.insert(args.end(), {"-e", setting});
    args.push_back("--");
    args.insert(args.end(), command.begin(), command.end());

    // No status line, so the window is all pane; nothing of the caller's tmux setup is read.
    const gchar *settings = "set -g status off\nset -g default-terminal tmux-256color\n";
    GError *error = nullptr;
    if (!g_file_set_contents(config.c_str(), settings, -1, &error)) {
        const std::string why = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot write " + config + ": " + why);
    }
    run(args);
}

TmuxSession::~TmuxSession()
{
    try {
        run({"kill-server"});
    } catch (const std::exception &) {
        // The server is gone already: its last window closed.
    }
}

std::string TmuxSession::run(const std::vector<std::string> &args) const
{
    std::vector<std::string> argv = {"tmux", "-S", m_socket};
    argv.insert(argv.end(), args.begin(), args.end());
    // Not inside whatever tmux the test itself may run in.
    std::vector<std::string> env;
    for (const auto &name : Glib::listenv())
        if (name != "TMUX" && name != "TMUX_PANE")
            env.push_back(name + "=" + Glib::getenv(name));
    std::string out, err;
    int status = 0;
    try {
        Glib::spawn_sync("", argv, env, Glib::SpawnFlags::SEARCH_PATH, {}, &out, &err, &status);
    } catch (const Glib::Error &error) {
        throw std::runtime_error("cannot run tmux: " + std::string(error.what()));
    }
    if (!g_spawn_check_wait_status(status, nullptr))
        throw std::runtime_error("tmux " + args.front() + " failed: " + err);
    return out;
}

void TmuxSession::sendKeys(const std::vector<std::string> &keys) const
{
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    run(args);
}

std::string TmuxSession::screen() const
{
    return run({"capture-pane", "-p", "-t", "t"});
}

std::string TmuxSession::format(const std::string &text) const
{
    std::string out = run({"display-message", "-p", "-t", "t", text});
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

void TmuxSession::resize(int columns, int rows) const
{
    run({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

bool TmuxSession::waitFor(const std::function<bool(const std::string &)> &holds, int boundMs) const
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(testsupport::scaledMs(boundMs));
    for (;;) {
        lastScreen = screen();
        if (holds(lastScreen))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

bool TmuxSession::waitForText(const std::string &text, int boundMs) const
{
    return waitFor([&](const std::string &s) { return s.find(text) != std::string::npos; },
                   boundMs);
}

bool TmuxSession::waitForNoText(const std::string &text, int boundMs) const
{
    return waitFor([&](const std::string &s) { return s.find(text) == std::string::npos; },
                   boundMs);
}

} // namespace terminaltest
