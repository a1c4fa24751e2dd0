/*
 * Drives boxhost as a child process on a private display and checks it from outside, by its
 * pixels, exit status, standard error and leftover processes. The constructor copies the box,
 * useFixture may swap it before a launch, and start spawns the program and fills m_pid and
 * m_windowId, which the input and picture helpers rely on. Once exitStatus has reaped the child,
 * m_status keeps the result, so neither a second call nor the destructor waits for that pid again.
 * Processes spawned here carry a mark in their environment, by which runningNow finds them later.
 */
#include "windowrun.h"

#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "eventually.h"
#include "goldenimage.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Every process of a run inherits this variable, which is how leftovers are found.
constexpr const char *runMark = "GPRSLINK_WINDOW_TEST_RUN";
constexpr int windowTimeoutMs = 20000;
constexpr int exitTimeoutMs = 20000;

// A regular expression for xdotool's search, anchored at both ends so that a longer title
// containing this text does not match. The optional group accepts the title with or without
// "Demand ".
const std::string title = "^GPRS (Demand )?" GPRSLINK_PUBLISHER "$";

std::vector<std::string> settingsFor(const std::string &displayName)
{
    // These keep GTK from probing for a GPU or an accessibility bus, and suppress its known leaks.
    return {"DISPLAY=" + displayName,
            "GSK_RENDERER=cairo",
            "GDK_DEBUG=gl-disable",
            "GTK_A11Y=none",
            "NO_AT_BRIDGE=1",
            "LANG=C.UTF-8",
            ("LSAN_OPTIONS=suppressions=" GPRSLINK_TOOLKIT_LEAKS)};
}

} // namespace

// m_box takes its path from m_dir, so the class must keep declaring m_dir before m_box.
WindowRun::WindowRun() : m_box(m_dir / "var")
{
    fs::copy(m_boxSource, m_box, fs::copy_options::recursive);
}

void WindowRun::useFixture(const std::string &name)
{
    // Remembering the source makes later snapshotOf calls copy the same fixture. The old box has
    // to go first, because fs::copy throws when a file already exists.
    m_boxSource = GPRSLINK_GOLDEN_FIXTURES "/" + name;
    fs::remove_all(m_box);
    fs::copy(m_boxSource, m_box, fs::copy_options::recursive);
}

WindowRun::~WindowRun()
{
    // A set m_status means the child is already reaped and its pid may belong to another process.
    // Otherwise the negative pid kills the whole group, and waitpid then collects boxhost itself.
    if (m_pid > 0 && !m_status) {
        kill(-m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

std::vector<std::string> WindowRun::environment(const std::vector<std::string> &added,
                                                const std::vector<std::string> &unset) const
{
    std::vector<std::string> env;
    std::vector<std::string> replaced = unset;
    // Keeps only the part before "=", so "LANG=C.UTF-8" drops an inherited LANG and the name does
    // not appear twice.
    for (const auto &setting : added)
        replaced.push_back(setting.substr(0, setting.find('=')));
    // The host's display variables are dropped even if nobody asked, so a child reaches a display
    // only when the caller adds one.
    replaced.insert(replaced.end(), {"DISPLAY", "WAYLAND_DISPLAY", runMark});
    for (const auto &name : Glib::listenv())
        if (std::find(replaced.begin(), replaced.end(), name) == replaced.end())
            env.push_back(name + "=" + Glib::getenv(name));
    env.insert(env.end(), added.begin(), added.end());
    env.push_back(std::string(runMark) + "=" + m_dir.path());
    return env;
}

std::string WindowRun::client(const std::vector<std::string> &argv) const
{
    // spawn_sync blocks until the client ends, so timeout bounds it: a termination signal after 20
    // seconds, and a kill 5 seconds later.
    std::vector<std::string> withTimeout = {"timeout", "-k", "5", "20"};
    withTimeout.insert(withTimeout.end(), argv.begin(), argv.end());
    std::string out;
    int status = 0;
    Glib::spawn_sync(m_dir.path(), withTimeout, environment(settingsFor(m_display.name())),
                     Glib::SpawnFlags::SEARCH_PATH | Glib::SpawnFlags::STDERR_TO_DEV_NULL, {}, &out,
                     nullptr, &status);
    return out;
}

void WindowRun::start(const std::string &plugin, const std::vector<std::string> &environmentAdded,
                      const std::vector<std::string> &unset)
{
    std::vector<std::string> added;
    // environment() appends the added settings without checking them against unset, so the
    // fixture's own settings must be filtered here.
    for (const auto &setting : settingsFor(m_display.name()))
        if (std::find(unset.begin(), unset.end(), setting.substr(0, setting.find('='))) ==
            unset.end())
            added.push_back(setting);
    added.push_back("DEMO_PACE=0.02");
    added.insert(added.end(), environmentAdded.begin(), environmentAdded.end());
    const std::vector<std::string> argv = {testsupport::boxhostPath(), "--window", "--var", m_box,
                                           testsupport::builtPlugin("gprs_" + plugin)};
    const std::string errFile = m_dir / "boxhost.err";
    Glib::Pid pid = 0;
    // DO_NOT_REAP_CHILD leaves the child for the waitpid calls in exitStatus and the destructor.
    // The lambda runs in the child, before boxhost replaces it.
    Glib::spawn_async(
        m_dir.path(), argv, environment(added, unset),
        Glib::SpawnFlags::DO_NOT_REAP_CHILD | Glib::SpawnFlags::STDOUT_TO_DEV_NULL,
        [&errFile] {
            // A process group of its own lets the destructor kill the whole run.
            setpgid(0, 0);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0)
                dup2(err, 2);
        },
        &pid);
    // Stored before the wait, so that the destructor still ends boxhost when no window comes up.
    m_pid = pid;
    const bool up = testsupport::eventually(
        [this] {
            // Several matches come one per line, and the first is taken: "123\n456\n" gives "123".
            // Empty output leaves the id empty, so polling goes on.
            const std::string found = client({"xdotool", "search", "--name", title});
            m_windowId = found.substr(0, found.find('\n'));
            return !m_windowId.empty();
        },
        windowTimeoutMs);
    ASSERT_TRUE(up) << "no window titled " << title << " came up; boxhost said: " << errors();
}

void WindowRun::press(const std::vector<std::string> &keys)
{
    ASSERT_FALSE(m_windowId.empty());
    for (const auto &key : keys) {
        // Without a window manager the display gives the focus only when asked.
        client({"xdotool", "windowfocus", "--sync", m_windowId});
        // Without a window argument, xdotool sends the key to whatever holds the focus, which is
        // why the focus is set before each key.
        client({"xdotool", "key", key});
    }
}

void WindowRun::drag(ePoint from, ePoint to)
{
    // Each xdotool call moves the pointer and then acts on button 1. A click at (100, 50) goes to
    // that pixel twice, first to press and then to release.
    for (const auto &[at, action] : {std::pair(from, "mousedown"), std::pair(to, "mouseup")})
        client({"xdotool", "mousemove", "--window", m_windowId, std::to_string(at.x),
                std::to_string(at.y), action, "1"});
}

std::string WindowRun::snapshotOf(const std::string &name, const std::string &plugin,
                                  const std::vector<std::string> &steps,
                                  const std::vector<std::string> &environmentAdded,
                                  const std::vector<std::string> &after)
{
    // A separate copy keeps this run from changing the window's box. A name serves once per test,
    // since copying over existing files throws.
    const std::string box = m_dir / ("box-" + name);
    fs::copy(m_boxSource, box, fs::copy_options::recursive);
    std::string picture = m_dir / (name + ".png");
    std::vector<std::string> args = {"--var", box};
    for (const auto &step : steps)
        args.insert(args.end(), {"--step", step});
    args.insert(args.end(), {"--step", "snapshot " + picture});
    for (const auto &step : after)
        args.insert(args.end(), {"--step", step});
    args.insert(args.end(), {"--step", "press green", testsupport::builtPlugin("gprs_" + plugin)});
    auto added = environmentAdded;
    added.push_back("DEMO_PACE=0.02");
    const auto got = runBoxhost(args, added);
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded and the path is returned all the same.
    EXPECT_EQ(got.status, 0) << got.err;
    return picture;
}

bool WindowRun::looksLike(const std::string &referencePath, std::string &why)
{
    const fs::path reference(referencePath);
    const std::string name = reference.stem().string();
    const std::string actualDir = m_dir / "window";
    fs::create_directories(actualDir);
    painttest::GoldenVerdict verdict;
    const bool held = testsupport::eventually(
        [&] {
            // The counter runs through the whole test, so each attempt keeps its own file, such as
            // menu-1.png and then menu-2.png.
            const std::string actual =
                actualDir + "/" + name + "-" + std::to_string(++m_pictures) + ".png";
            // The crop leaves out the hint line.
            client({"import", "-window", m_windowId, "-crop", "720x576+0+0", "+repage",
                    "png:" + actual});
            verdict = painttest::compareWithReference(
                name, actual, reference.parent_path().string(), m_dir / "failed");
            return verdict.matches;
        },
        windowTimeoutMs);
    why = verdict.message;
    return held;
}

int WindowRun::windowWidth() const
{
    const std::string geometry = client({"xdotool", "getwindowgeometry", "--shell", m_windowId});
    const auto at = geometry.find("WIDTH=");
    // Skips the six characters of "WIDTH=", and atoi stops at the line's end, so "WIDTH=720" gives
    // 720. Without that line the result is -1.
    return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + 6);
}

bool WindowRun::isBlackNear(ePoint at) const
{
    // The square starts 20 pixels up and left of the point: (100, 60) gives "40x40+80+40".
    const std::string area = "40x40+" + std::to_string(at.x - 20) + "+" + std::to_string(at.y - 20);
    // The txt format lists one pixel per line with its colour in hex. The space after the six
    // zeros rejects longer values that merely begin with them.
    return client({"import", "-window", m_windowId, "-crop", area, "-depth", "8", "txt:-"})
               .find("#000000 ") != std::string::npos;
}

std::optional<int> WindowRun::exitStatus()
{
    if (m_status || m_pid <= 0)
        return m_status;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while boxhost still runs, which keeps the polling going.
    const bool exited = testsupport::eventually(
        [&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, exitTimeoutMs);
    if (!exited)
        return std::nullopt;
    // Death by a signal is reported as a shell does it, so SIGINT, number 2, gives 130.
    if (WIFEXITED(status))
        m_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_status = 128 + WTERMSIG(status);
    return m_status;
}

std::string WindowRun::errors() const
{
    return testsupport::readFile(m_dir / "boxhost.err").value_or("");
}

std::vector<int> WindowRun::runningNow() const
{
    const std::string mark = std::string(runMark) + "=" + m_dir.path();
    std::vector<int> found;
    for (const int pid : testsupport::processIds()) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
        const std::string environ((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // Entries in environ end with a null byte. Including it stops a directory ending in "a1"
        // from matching one ending in "a12". An environ that cannot be read gives an empty string
        // and is passed over.
        if (environ.find(mark + '\0') != std::string::npos && testsupport::processRuns(pid))
            found.push_back(pid);
    }
    return found;
}

std::vector<int> WindowRun::leftRunning() const
{
    // On a loaded machine, the demand window's background stop script may exit after boxhost.
    std::vector<int> found;
    // The result of the wait is not needed: found holds the last poll, which is empty on success
    // and otherwise lists the survivors.
    testsupport::eventually(
        [&] {
            found = runningNow();
            return found.empty();
        },
        exitTimeoutMs);
    return found;
}

WindowRun::Outcome WindowRun::runBoxhost(const std::vector<std::string> &args,
                                         const std::vector<std::string> &environmentAdded,
                                         const std::vector<std::string> &unset)
{
    std::vector<std::string> argv = {"timeout", "-k", "5", "60", testsupport::boxhostPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Standard error goes to a file, because a background process would hold a pipe open.
    const std::string errFile = m_dir / "run.err";
    Outcome got;
    Glib::spawn_sync(
        m_dir.path(), argv, environment(environmentAdded, unset),
        Glib::SpawnFlags::SEARCH_PATH | Glib::SpawnFlags::STDOUT_TO_DEV_NULL,
        [&errFile] {
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0)
                dup2(err, 2);
        },
        nullptr, nullptr, &got.status);
    // Turns the raw wait status into an exit code. Here a death by signal becomes -1, unlike in
    // exitStatus.
    got.status = WIFEXITED(got.status) ? WEXITSTATUS(got.status) : -1;
    got.err = testsupport::readFile(errFile).value_or("");
    return got;
}

} // namespace windowtest
