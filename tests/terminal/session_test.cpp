// What the terminal's session gives boxhost and withholds from the scripts: Ctrl-C ends even a
// plugin that blocks every signal, a script cannot reach the terminal through /dev/tty, and a
// run that ends in an unusual way (the plugin exits, the terminal hangs up) says so in one line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eventually.h"
#include "terminalrun.h"

namespace {

using terminaltest::shows;
using terminaltest::TerminalRun;
using testsupport::eventually;

class Session : public TerminalRun {};

TEST_F(Session, AScriptCannotWriteToTheTerminal)
{
    testsupport::writeScript(box() + "/script/gprs_script.sh",
                             "#!/bin/sh\n[ \"$1\" = start ] || exit 0\n"
                             "if printf '\\033]2;taken\\007' > /dev/tty; then echo reached; "
                             "else echo refused; fi > /var/tty\n"
                             "echo dialling the network\nexec sleep 600\n");
    start("connect");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("dialling the network")) << tty.lastScreen;
    EXPECT_EQ(testsupport::readFile(box() + "/tty"), "refused\n");
    EXPECT_NE(tty.format("#{pane_title}"), "taken");
    tty.sendKeys({"C-c"});
    EXPECT_EQ(exitStatus(), 130) << tty.lastScreen;
}

TEST_F(Session, CtrlCEndsAPluginThatBlocksEverySignal)
{
    start(testsupport::testPlugin("oddplugin"), {"ODDPLUGIN=deaf"});
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("close")) << tty.lastScreen;
    tty.sendKeys({"C-c"});
    EXPECT_EQ(exitStatus(), 130) << tty.lastScreen;
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost: ended by Ctrl-C")) << tty.lastScreen;
    expectTerminalGivenBack("close window");
    EXPECT_EQ(leftRunning(), std::vector<int>{});
}

TEST_F(Session, APluginThatExitsIsAFailureThatSaysSo)
{
    start(testsupport::testPlugin("oddplugin"), {"ODDPLUGIN=exit0"});
    EXPECT_EQ(exitStatus(), 1) << terminal().lastScreen;
    EXPECT_TRUE(shows(terminal().lastScreen, "boxhost: the plugin ended the process with exit "
                                             "status 0 instead of returning from plugin_exec"))
        << terminal().lastScreen;
    expectTerminalGivenBack("close window");
}

// With HOME or XDG_STATE_HOME below /var, the log lies in --var's directory, and the note after
// the run names it there.
TEST_F(Session, ALogBelowVarIsNamedWhereTheCallerFindsIt)
{
    start("demand", {"XDG_STATE_HOME=/var/state"}, 200, 40);
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    const std::string log = box() + "/state/boxhost/boxhost.log";
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost: the scripts' output goes to " + log))
        << tty.lastScreen;
    EXPECT_TRUE(testsupport::readFile(log)) << log;
}

// The terminal's emulator goes away: its pty's master closes. No shell stands between, so the
// exit status and standard error are boxhost's own.
TEST(HangUp, EndsTheRunWith129AndOneLine)
{
    testsupport::ScratchDir box;
    testsupport::writeScript(box / "script/gprs_script.sh",
                             "#!/bin/sh\necho $$ > /var/script.pid\nexec sleep 600\n");
    int errors[2];
    ASSERT_EQ(::pipe2(errors, O_CLOEXEC), 0);
    const std::string boxhost = testsupport::boxhostPath();
    const std::string plugin = testsupport::builtPlugin("gprs_connect");
    const std::string state = "XDG_STATE_HOME=" + box / "state";
    const char *const argv[] = {boxhost.c_str(), "--var", box.path().c_str(), plugin.c_str(),
                                nullptr};
    const char *const environment[] = {"TERM=xterm-256color", "LANG=C.UTF-8", state.c_str(),
                                       nullptr};
    winsize size{40, 100, 0, 0};
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::execve(argv[0], const_cast<char *const *>(argv), const_cast<char *const *>(environment));
        ::_exit(127);
    }
    ::close(errors[1]);
    // The screen is read, so that boxhost never waits for a full terminal.
    const auto drain = [master] {
        char screen[4096];
        pollfd ready{master, POLLIN, 0};
        while (::poll(&ready, 1, 0) > 0 && ::read(master, screen, sizeof screen) > 0) {
        }
    };
    const bool started = eventually(
        [&] {
            drain();
            return testsupport::readFile(box / "script.pid").has_value();
        },
        30000);
    const int script = std::atoi(testsupport::readFile(box / "script.pid").value_or("0").c_str());
    ::close(master);

    int status = 0;
    const bool exited = eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30000);
    if (!exited) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    std::string said;
    char chunk[512];
    for (ssize_t got; (got = ::read(errors[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, static_cast<std::size_t>(got));
    ::close(errors[0]);

    ASSERT_TRUE(started) << said;
    ASSERT_TRUE(exited) << said;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 129) << status << ": " << said;
    EXPECT_EQ(said, "boxhost: ended: the terminal hung up\n");
    EXPECT_TRUE(eventually([&] { return !testsupport::processRuns(script); })) << script;
}

} // namespace
