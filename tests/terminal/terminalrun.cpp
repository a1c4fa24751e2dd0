/*
 * Runs boxhost in a tmux window under a small shell script and judges the run from outside, by the
 * captured screen, tmux's own flags, the box's files and /proc. start() must come first, since the
 * other calls that use the terminal need its session. The script prints one line with the exit
 * status and the state of the terminal's modes; exitStatus() waits for it, and
 * expectTerminalGivenBack() reads it again from the same capture. The script then sleeps, which
 * keeps the pane open for these questions.
 */
#include "terminalrun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace terminaltest {
namespace {

// The shell of the window: runs boxhost in the run's scratch directory (bounded, so a test that
// breaks cannot leave it for ever), then tells how it went and stays, so the screen can still be
// read.
const char *const shell = "cd \"$RUN_DIR\" || exit 1\n"
                          "[ -z \"${RUN_TERM:-}\" ] || export TERM=\"$RUN_TERM\"\n"
                          "before=$(stty -g)\n"
                          "timeout --foreground -k 5 60 \"$@\"\n"
                          "status=$?\n"
                          "if [ \"$(stty -g)\" = \"$before\" ]; then modes=kept; "
                          "else modes=changed; fi\n"
                          "echo \"[boxhost exited with $status, terminal modes $modes]\"\n"
                          "exec sleep 120\n";

// Must match the script's echo word for word: group 1 is the status, group 2 "kept" or "changed".
// At 49 characters for a status of 130 with changed modes, the line needs a terminal at least that
// wide to stay in one piece.
const std::regex exitLine(R"(\[boxhost exited with (\d+), terminal modes (\w+)\])");

} // namespace

TerminalRun::TerminalRun() : m_box(m_dir / "var"), m_state(m_dir / "state")
{
    std::filesystem::copy(GPRSLINK_DEMO_BOX, m_box, std::filesystem::copy_options::recursive);
}

void TerminalRun::start(const std::string &plugin, const std::vector<std::string> &environment,
                        int columns, int rows, const std::string &pace)
{
    std::vector<std::string> settings = {"LANG=C.UTF-8", "XDG_STATE_HOME=" + m_state,
                                         "RUN_DIR=" + m_dir.path(), "DEMO_PACE=" + pace};
    // The caller's settings come last, to win over the defaults. A test that moves XDG_STATE_HOME
    // this way has to find the log itself, as log() and leftRunning() go by m_state.
    settings.insert(settings.end(), environment.begin(), environment.end());
    // Reset first, because plain assignment would build the new session before destroying the old
    // one.
    m_terminal.reset(); // a run before this one, with its server
    m_terminal = std::make_unique<TmuxSession>(
        m_dir.path(),
        std::vector<std::string>{
            "sh", "-c", shell, "sh", testsupport::boxhostPath(), "--var", m_box,
            plugin.find('/') == std::string::npos ? testsupport::builtPlugin("gprs_" + plugin)
                                                  : plugin},
        columns, rows, settings);
}

bool TerminalRun::boxHas(const std::string &name) const
{
    return testsupport::readFile(m_box + "/" + name).has_value();
}

bool TerminalRun::waitForBoxFile(const std::string &name)
{
    // The screen is ignored here; waitFor() lends its polling and its deadline.
    return terminal().waitFor([&](const std::string &) { return boxHas(name); });
}

std::optional<int> TerminalRun::exitStatus()
{
    if (!terminal().waitFor(
            [](const std::string &screen) { return std::regex_search(screen, exitLine); }))
        return std::nullopt;
    std::smatch found;
    // lastScreen is the very capture the wait accepted, so this search matches. It is repeated
    // because the groups point into the string searched, which must outlive them.
    std::regex_search(terminal().lastScreen, found, exitLine);
    return std::stoi(found[1].str());
}

void TerminalRun::expectTerminalGivenBack(const std::string &windowText)
{
    const std::string &screen = terminal().lastScreen;
    std::smatch found;
    EXPECT_TRUE(std::regex_search(screen, found, exitLine) && found[2].str() == "kept") << screen;
    EXPECT_EQ(screen.find(windowText), std::string::npos) << "the window is gone:\n" << screen;
    EXPECT_EQ(terminal().format("#{alternate_on}"), "0");
    EXPECT_EQ(terminal().format("#{cursor_flag}"), "1");
    EXPECT_EQ(terminal().format("#{keypad_cursor_flag}"), "0");
}

std::string TerminalRun::log() const
{
    return testsupport::readFile(m_state + "/boxhost/boxhost.log").value_or("");
}

std::vector<int> TerminalRun::leftRunning() const
{
    // Everything started for this run has the run's own XDG_STATE_HOME in its environment.
    const std::string mark = "XDG_STATE_HOME=" + m_state;
    // The pane's process is the script, later the sleep it turns into under the same id. It
    // carries the mark as well and must not be counted.
    const int shellPid = std::stoi(m_terminal->format("#{pane_pid}"));
    std::vector<int> found;
    for (const int pid : testsupport::processIds()) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
        const std::string environ((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // Entries in environ end with a NUL; including it keeps a longer path that starts with
        // m_state from matching. A process whose environ cannot be read gives an empty string and
        // is passed over.
        if (pid != shellPid && environ.find(mark + '\0') != std::string::npos &&
            testsupport::processRuns(pid))
            found.push_back(pid);
    }
    return found;
}

} // namespace terminaltest
