// boxhost on a terminal, as a person uses it: each plugin's window against the demo box, the
// keyboard as the remote, the screen following the script, Ctrl-C, a terminal too small, and
// output that must never reach the terminal as it stands.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "terminalrun.h"

namespace {

using terminaltest::shows;
using terminaltest::TerminalRun;
using terminaltest::title;
using testsupport::CaseName;

class Interactive : public TerminalRun {
protected:
    // Starts the connect plugin on the box with its script replaced by script.
    void startConnectWith(const std::string &script)
    {
        testsupport::writeScript(box() + "/script/gprs_script.sh", script);
        start("connect");
    }
};

TEST_F(Interactive, ConnectFollowsTheDialAndGreenCloses)
{
    start("connect");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText(title)) << tty.lastScreen;
    ASSERT_TRUE(tty.waitForText("abort connection attempt")) << "the focus's help";
    EXPECT_TRUE(tty.waitForText("Status:"));
    EXPECT_TRUE(tty.waitForText("close"));

    ASSERT_TRUE(tty.waitForText("connected, address 10.64.37.112")) << tty.lastScreen;
    // The script has ended: abort goes, and the focus with it to close.
    ASSERT_TRUE(tty.waitForNoText("abort")) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText("close window"));

    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    expectTerminalGivenBack(title);
}

TEST_F(Interactive, ConnectAbortHidesTheStatusAndHangsUpOutOfSight)
{
    start("connect", {"DEMO_FAULT=hang"});
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("dialling")) << tty.lastScreen;

    tty.sendKeys({"r"});
    ASSERT_TRUE(tty.waitForNoText("Status:")) << tty.lastScreen;
    // What the stop script printed went to the log, not onto the screen.
    EXPECT_TRUE(tty.waitFor([&](const std::string &) {
        return shows(log(), "GPRS: disconnected");
    })) << log();
    EXPECT_FALSE(shows(tty.screen(), "disconnected"));
    ASSERT_TRUE(tty.waitForText("close window")) << tty.lastScreen;

    tty.sendKeys({"F2"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    expectTerminalGivenBack(title);
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost/boxhost.log")) << "where the output went";
}

TEST_F(Interactive, DisconnectShowsCloseOnlyOnceTheScriptHasEnded)
{
    start("disconnect", {}, 100, 40, "0.3");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("GPRS: no link was up")) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText("disconnect..."));
    EXPECT_FALSE(shows(tty.lastScreen, "close")) << "hidden while the script runs";

    ASSERT_TRUE(tty.waitForText("close window")) << tty.lastScreen;
    tty.sendKeys({"Enter"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    expectTerminalGivenBack(title);
}

TEST_F(Interactive, DemandTogglesWithOkAndTheArrowsMoveTheFocus)
{
    start("demand");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("[ ] Enable demand GPRS")) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText("enable/disable demand gprs ppp session")) << tty.lastScreen;

    tty.sendKeys({"Enter"});
    ASSERT_TRUE(tty.waitForText("[x] Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"Down"});
    ASSERT_TRUE(tty.waitForText("close window")) << tty.lastScreen;
    tty.sendKeys({"Up"});
    ASSERT_TRUE(tty.waitForText("enable/disable demand gprs ppp session")) << tty.lastScreen;

    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    expectTerminalGivenBack(title);
    EXPECT_TRUE(boxHas("etc/.demandppp")) << "the marker is set";
    // The script the plugin left in the background reports to the log, never to the screen.
    EXPECT_TRUE(tty.waitFor([&](const std::string &) {
        return shows(log(), "dial on demand armed");
    })) << log();
    EXPECT_FALSE(shows(tty.screen(), "dial on demand"));
}

TEST_F(Interactive, EscapeSequencesInTheOutputShowAsText)
{
    startConnectWith("#!/bin/sh\n"
                     "[ \"$1\" = start ] || exit 0\n"
                     "for piece in 'clear \\033[2J\\033[H' 'title \\033]0;pwned\\007' "
                     "'colour \\033[31mred' 'bytes \\377\\376.' 'output done'; do\n"
                     "    printf \"$piece\"\n"
                     "    sleep 0.1\n"
                     "done\n"
                     "exec sleep 30\n");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("output done")) << tty.lastScreen;
    const std::string screen = tty.lastScreen;
    EXPECT_TRUE(shows(screen, "clear ^[[2J^[[H")) << screen;
    EXPECT_TRUE(shows(screen, "title ^[]0;pwned^G")) << screen;
    EXPECT_TRUE(shows(screen, "colour ^[[31mred")) << screen;
    EXPECT_TRUE(shows(screen, "bytes \xEF\xBF\xBD\xEF\xBF\xBD.")) << screen;
    EXPECT_TRUE(shows(screen, title)) << "nothing was cleared";
    EXPECT_NE(tty.format("#{pane_title}"), "pwned");

    tty.sendKeys({"C-c"});
    EXPECT_EQ(exitStatus(), 130) << tty.lastScreen;
}

TEST_F(Interactive, TooSmallATerminalSaysSoUntilItGrows)
{
    start("connect", {"DEMO_FAULT=hang"}, 50, 16);
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("too small")) << tty.lastScreen;
    EXPECT_FALSE(shows(tty.lastScreen, title));
    tty.sendKeys({"g"}); // unseen, the window takes no keys
    // Two more sizes still too small, each seen drawn: by the second, boxhost has read the key
    // (the terminal had it before the first), so it cannot reach the window once that shows.
    for (const int columns : {52, 54}) {
        tty.resize(columns, 16);
        ASSERT_TRUE(tty.waitForText("has " + std::to_string(columns) + " x 16")) << tty.lastScreen;
    }

    tty.resize(100, 40);
    // The title may be captured before the rest of the same repaint has reached the terminal.
    ASSERT_TRUE(tty.waitFor([&](const std::string &screen) {
        return shows(screen, title) && (shows(screen, "close window") || shows(screen, "abort"));
    })) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

// SIGTERM or SIGHUP from outside (a closing terminal emulator, a service manager) ends the run
// as Ctrl-C does, the terminal restored first.
TEST_F(Interactive, ASignalEndsBoxhostAndWhatItStartedAndGivesTheTerminalBack)
{
    start("connect", {"DEMO_FAULT=hang"}, 100, 40, "0.5");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("dialling")) << tty.lastScreen;
    for (const int pid : leftRunning()) {
        // A process may go between the listing and this look: then it names nothing.
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name == "boxhost")
            ::kill(pid, SIGTERM);
    }
    EXPECT_EQ(exitStatus(), 143) << tty.lastScreen;
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost: ended by SIGTERM")) << tty.lastScreen;
    expectTerminalGivenBack(title);
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "the script and its group are ended";
}

// Output that never stops must not hold the keys back: red during a flood still aborts.
TEST_F(Interactive, RedDuringAFloodOfOutputRunsTheStopScript)
{
    startConnectWith("#!/bin/sh\n"
                     "if [ \"$1\" = stop ]; then touch /var/stopped; exit 0; fi\n"
                     "line='AT+CGDCONT=1,\"IP\",\"internet\" OK, the modem answers'\n"
                     "echo dialling the network\n"
                     // Flooding already when the test looks: 4 MB are through.
                     "yes \"$line\" | head -c 4000000\n"
                     "touch /var/flooding\n"
                     "exec yes \"$line\"\n");
    auto &tty = terminal();
    ASSERT_TRUE(waitForBoxFile("flooding")) << tty.lastScreen;

    tty.sendKeys({"r"});
    EXPECT_TRUE(waitForBoxFile("stopped")) << "red waits behind the flood";
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

// The terminal draws output that follows a drawing within a frame at the frame's end, with
// nothing else to wake it: the script falls silent after its second line.
TEST_F(Interactive, OutputRightAfterADrawingShowsWithoutAnotherEvent)
{
    startConnectWith("#!/bin/sh\n"
                     "[ \"$1\" = start ] || exit 0\n"
                     "echo the first line of output\n"
                     "sleep 0.01\n"
                     "echo the second line of output\n"
                     "exec sleep 600\n");
    auto &tty = terminal();
    EXPECT_TRUE(tty.waitForText("the second line of output")) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

// The abort runs the stop script with system(), which holds the main loop until the script
// returns; Ctrl-C must not wait for that.
TEST_F(Interactive, CtrlCEndsBoxhostWhileTheAbortWaitsForTheStopScript)
{
    startConnectWith("#!/bin/sh\n"
                     "if [ \"$1\" = stop ]; then echo $$ > /var/stop.pid; exec sleep 600; fi\n"
                     "echo dialling the network\n"
                     "exec sleep 600\n");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("dialling the network")) << tty.lastScreen;
    tty.sendKeys({"r"});
    ASSERT_TRUE(waitForBoxFile("stop.pid")) << "the stop script never ran";

    tty.sendKeys({"C-c"});
    EXPECT_EQ(exitStatus(), 130) << tty.lastScreen;
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost: ended by Ctrl-C")) << tty.lastScreen;
    expectTerminalGivenBack(title);
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "the stop script and the start script end";
}

TEST_F(Interactive, ACrashRestoresTheTerminal)
{
    start(testsupport::testPlugin("oddplugin"), {"ODDPLUGIN=crash"});
    EXPECT_EQ(exitStatus(), 128 + SIGSEGV) << terminal().lastScreen;
    EXPECT_TRUE(shows(terminal().lastScreen, "the plugin crashed")) << terminal().lastScreen;
    expectTerminalGivenBack("Esc");
}

TEST_F(Interactive, AKeyTypedWhileTheMainThreadIsBusyActsOnceTheLoopRuns)
{
    start(testsupport::testPlugin("oddplugin"), {"ODDPLUGIN=busy"});
    auto &tty = terminal();
    ASSERT_TRUE(waitForBoxFile("busy")) << tty.lastScreen;
    tty.sendKeys({"g"});
    // Green closed the window: the plugin returned 7, not 0.
    EXPECT_EQ(exitStatus(), 1) << tty.lastScreen;
}

struct InterruptCase {
    const char *name;
    const char *plugin;
    std::vector<std::string> environment;
    const char *running; // on the screen once the window is up and its script runs
};

class Interrupt : public TerminalRun, public testing::WithParamInterface<InterruptCase> {};

TEST_P(Interrupt, CtrlCEndsBoxhostAndWhatItStartedAndGivesTheTerminalBack)
{
    start(GetParam().plugin, GetParam().environment, 100, 40, "0.5");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText(GetParam().running)) << tty.lastScreen;

    tty.sendKeys({"C-c"});
    EXPECT_EQ(exitStatus(), 130) << tty.lastScreen;
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost: ended by Ctrl-C")) << tty.lastScreen;
    expectTerminalGivenBack(title);
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "the script and its group are ended";
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, Interrupt,
    testing::Values(InterruptCase{"connect", "connect", {"DEMO_FAULT=hang"}, "dialling"},
                    InterruptCase{"disconnect", "disconnect", {}, "no link was up"},
                    InterruptCase{"demand", "demand", {}, "Enable demand GPRS"}),
    CaseName());

struct CharsetCase {
    const char *name;
    const char *lang;
    const char *shown; // the demo's first German message, as the terminal shows it
    bool hinted;
};

class Charset : public TerminalRun, public testing::WithParamInterface<CharsetCase> {};

// The demo's scripts speak the LANGUAGE they inherit, whatever the terminal can show.
TEST_P(Charset, ATerminalThatCannotShowACharacterGetsAHintInsteadOfQuestionMarks)
{
    start("connect", {std::string("LANG=") + GetParam().lang, "LANGUAGE=de"});
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText(GetParam().shown)) << tty.lastScreen;
    // The hint comes in the frame that shows the message, but a capture of the terminal under load
    // has shown the message alone: it can catch a frame half written.
    const char *const hint = "run boxhost with LC_CTYPE=C.UTF-8";
    if (GetParam().hinted)
        EXPECT_TRUE(tty.waitForText(hint)) << tty.lastScreen;
    else
        EXPECT_FALSE(shows(tty.lastScreen, hint)) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    EXPECT_EQ(shows(tty.lastScreen, "boxhost: Some characters show as ?"), GetParam().hinted)
        << "the hint stays after the run: " << tty.lastScreen;
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, Charset,
    testing::Values(CharsetCase{"ascii", "C", "Modem und SIM-Karte werden gepr?ft", true},
                    CharsetCase{"utf8", "C.UTF-8", "Modem und SIM-Karte werden geprüft", false}),
    CaseName());

TEST(WithoutTerminal, NeedsStepsAndSaysWhy)
{
    for (const auto &args : {std::vector<std::string>{testsupport::builtPlugin("gprs_connect")},
                             std::vector<std::string>{"--var", "/nonexistent",
                                                      testsupport::builtPlugin("gprs_connect")}}) {
        const auto got = testsupport::runBoxhost(args);
        EXPECT_EQ(got.status, 2) << got.err;
        EXPECT_TRUE(shows(got.err, "not a terminal")) << got.err;
        EXPECT_TRUE(shows(got.err, "--step")) << got.err;
    }
}

TEST(WithoutTerminal, HelpNamesTheLogFile)
{
    const auto got = testsupport::runBoxhost({"--help"});
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(shows(got.out, "boxhost/boxhost.log")) << got.out;
    EXPECT_TRUE(shows(got.out, "Ctrl-C")) << got.out;
}

} // namespace
