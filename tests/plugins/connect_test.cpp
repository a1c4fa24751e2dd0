// These tests drive the connect window as a viewer would, with real link scripts in the private
// /var. They check what it shows while the script runs, how it ends, abort and close, and a
// script that cannot start.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "casename.h"
#include "ebutton.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "eventually.h"
#include "ewidgetevent.h"
#include "hostsignals.h"
#include "keys.h"
#include "linkwindow.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "windowparts.h"

using namespace testsupport;
using namespace plugintest;

namespace {

const std::string connectPlugin = builtPlugin("gprs_connect");
// What the window shows once the script runs, before any output.
const std::string connecting = "Status:\nconnecting.";
// A start script that runs until it is killed. The child prints, so it too is ready for the signal.
const std::string dialling = "(echo 'dialling the provider'; exec sleep 30) &\nwait";

// The widgets' looks, which a dump does not show, and the timer, as the window opens.
void expectLooksAsItOpens(eWidget &window)
{
    const eLabel *label = statusLabelOf(window);
    const eButton *abort = buttonOf(window, "abort");
    ASSERT_TRUE(label && abort);
    EXPECT_EQ(label->getDecoName(), "eLabel");
    EXPECT_FALSE(label->isDecoLoaded());
    EXPECT_EQ(label->getFlags(), 0);
    EXPECT_EQ(abort->getShortcutPixmap(), "red");
    EXPECT_TRUE(abort->isDecoLoaded());
    EXPECT_EQ(activeTimers(), 1);
}

TEST(ConnectWindow, OpensWithItsWidgetsInPlaceAndTheScriptRunning)
{
    writeLinkScript(released.waitText());
    const auto run =
        runPlugin(connectPlugin, {"dump", act("look", expectLooksAsItOpens), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    const auto &window = run.dumps.at(0);
    EXPECT_EQ(window["text"], "GPRS " GPRSLINK_PUBLISHER);
    EXPECT_EQ(window["x"], 100);
    EXPECT_EQ(window["y"], 100);
    EXPECT_EQ(window["width"], 500);
    EXPECT_EQ(window["height"], 350);

    // In the order the window builds them; the label reaches 10 pixels into the buttons.
    expectParts(window["children"],
                {
                    {"eLabel", "Status:\nconnecting.", "", "", 10, 10, 480, 270},
                    {"eButton", "abort", "abort connection attempt", "red", 10, 270, 125, 40},
                    {"eButton", "close", "close window", "green", 150, 270, 125, 40},
                    {"eStatusBar", "abort connection attempt", "", "", 0, 320, 500, 30},
                });
    const auto &children = window["children"];
    EXPECT_EQ(children[1]["focused"], true);
}

class ConnectOutput : public testing::TestWithParam<ChunkCase> {};

TEST_P(ConnectOutput, AppendsEveryChunkLongerThanFiveBytesAfterALineBreak)
{
    const auto &c = GetParam();
    writeFile("/var/chunk", c.chunk);
    writeLinkScript("cat /var/chunk");
    std::string text;
    const auto run =
        runPlugin(connectPlugin, {"wait-hidden abort", readStatus(text), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(text, connecting + c.appended);
}

INSTANTIATE_TEST_SUITE_P(
    Connect, ConnectOutput,
    testing::Values(ChunkCase{"nothing", "", ""}, ChunkCase{"fiveBytes", "abcde", ""},
                    ChunkCase{"fiveBytesWithLineEnd", "abcd\n", ""},
                    ChunkCase{"sixBytes", "abcdef", "\nabcdef"},
                    ChunkCase{"sixBytesWithLineEnds", "abc\r\n\n", "\nabc\r\n\n"},
                    ChunkCase{"severalLinesInOnePiece", "line one\nline two\n\nend\n",
                              "\nline one\nline two\n\nend\n"}),
    CaseName());

TEST(ConnectOutputOverTime, AppendsEachPieceAsItArrives)
{
    writeLinkScript("echo 'first part of the output'\n" + released.waitText() +
                    "\necho 'second part of the output'");
    std::string text;
    const auto run = runPlugin(
        connectPlugin, {"wait-text first part", act("go on", [](eWidget &) { released.release(); }),
                        "wait-hidden abort", readStatus(text), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(text, connecting + "\nfirst part of the output\n" + "\nsecond part of the output\n");
}

class ConnectScriptEnds : public testing::TestWithParam<EndingCase> {};

// While the script runs, the timer ticks and abort is on offer; then the script may end.
void expectRunningThenRelease(eWidget &window)
{
    EXPECT_EQ(activeTimers(), 1);
    EXPECT_TRUE(buttonShown(window, "abort"));
    released.release();
}

// Once the script has ended, the timer is stopped, and close and the text stay.
void expectEnded(eWidget &window)
{
    EXPECT_EQ(activeTimers(), 0);
    EXPECT_TRUE(buttonShown(window, "close"));
    EXPECT_TRUE(statusLabelOf(window)->isShown());
}

TEST_P(ConnectScriptEnds, HidesAbortStopsTheTimerAndLeavesClose)
{
    writeLinkScript(released.waitText() + "\n" + GetParam().body);
    const auto run = runPlugin(connectPlugin,
                               {act("while it runs", expectRunningThenRelease), "wait-hidden abort",
                                act("after the end", expectEnded), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(linkScriptCalls(), std::vector<std::string>{"start"});
}

// However the script ends, the window reacts the same way: its status is not looked at.
INSTANTIATE_TEST_SUITE_P(Connect, ConnectScriptEnds,
                         testing::Values(EndingCase{"success", "exit 0"},
                                         EndingCase{"failure", "exit 3"},
                                         EndingCase{"killedBySignal", "kill -KILL $$"}),
                         CaseName());

struct UnusableScript {
    const char *name;
    bool present;     // the file exists, without execute permission
    const char *said; // the shell's complaint
};

class ConnectWithoutScript : public testing::TestWithParam<UnusableScript> {};

TEST_P(ConnectWithoutScript, ShowsTheShellsComplaintAndEnds)
{
    const auto &c = GetParam();
    if (c.present)
        writeFile(linkScriptPath, "#!/bin/sh\necho never\n");
    const auto run = runPlugin(
        connectPlugin, {"wait-hidden abort", std::string("wait-text ") + c.said, "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Connect, ConnectWithoutScript,
    testing::Values(UnusableScript{"missing", false, "gprs_script.sh: not found"},
                    UnusableScript{"notExecutable", true, "gprs_script.sh: Permission denied"}),
    CaseName());

TEST(ConnectScriptEnds, AlsoWhenItLeavesADaemonHoldingItsOutput)
{
    writeLinkScript("echo 'leaving a helper behind'\nsleep 30 &\necho $! > /var/daemon.pid");
    const auto run = runPlugin(connectPlugin, {"wait-hidden abort", "press green"});
    const auto daemon = readFile("/var/daemon.pid");
    if (daemon)
        ::kill(std::stoi(*daemon), SIGKILL);
    ASSERT_TRUE(run.complete) << run.problem;
    ASSERT_TRUE(daemon) << "the script did not run";
}

// Right after red: the text is hidden, and the stop command has run after the kill.
void expectAbortedAfterTheKill(eWidget &window)
{
    EXPECT_FALSE(statusLabelOf(window)->isShown());
    EXPECT_TRUE(readFile("/var/stopped")) << "the stop command ran before kill()";
    EXPECT_EQ(linkScriptCalls(), (std::vector<std::string>{"start", "stop"}));
}

TEST(ConnectAbort, HidesTheTextKillsTheScriptThenRunsTheStopCommandOnce)
{
    // The stop command succeeds only if the start script gets its SIGTERM first. It waits for
    // that, because a host's kill() need not block.
    const Gate killed{"/var/killed"};
    writeLinkScript("trap ': > /var/killed; exit' TERM\n" + dialling,
                    killed.waitText(2) + "\n[ -e /var/killed ] && : > /var/stopped");
    int group = -1;
    const auto run =
        runPlugin(connectPlugin, {"wait-text dialling", noteScriptGroup(group), "press red",
                                  act("right after", expectAbortedAfterTheKill),
                                  until("the script's group is gone",
                                        [&](eWidget &) { return runningInGroup(group).empty(); }),
                                  "wait-hidden abort", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(linkScriptCalls(), (std::vector<std::string>{"start", "stop"}));
}

// The window starts its timer once, as the loop starts: every 1000 ms, not once.
TEST(ConnectWindow, StartsItsTimerEverySecondAtTheLoopStart)
{
    writeLinkScript(dialling);
    std::vector<std::pair<long, bool>> starts;
    auto watch = boxhost::timerStarted().connect(
        [&](eTimer *, long msec, bool singleShot) { starts.emplace_back(msec, singleShot); });
    const auto run = runPlugin(connectPlugin, {"wait-text dialling", "press green"});
    watch.disconnect();
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(starts, (std::vector<std::pair<long, bool>>{{1000, false}}))
        << "(interval in ms, single shot) of each start";
}

// A script that was stopped (SIGSTOP, or Ctrl-Z in a shell of its own) must still get its TERM
// trap, both when abort kills it and when the window closes; after an abort, the stop command
// runs only once the trap has run.
struct StoppedCase {
    const char *name;
    std::vector<std::string> steps; // once the script is stopped
    const char *order;              // what the trap and the stop command wrote, in order
};

class StoppedScript : public testing::TestWithParam<StoppedCase> {};

// Whether the process pid is stopped (state T in /proc/PID/stat, see proc(5)).
bool isStopped(int pid)
{
    const auto stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    return stat && stat->find(") T ") != std::string::npos;
}

TEST_P(StoppedScript, GetsItsTermTrapBeforeTheStopCommand)
{
    writeLinkScript("trap 'echo trap >> /var/order; exit' TERM\n" + dialling,
                    "echo stop >> /var/order");
    int group = -1;
    std::vector<StepItem> steps = {
        "wait-text dialling", noteScriptGroup(group),
        act("stop the script", [&](eWidget &) { ::kill(-group, SIGSTOP); }),
        until("the script is stopped", [&](eWidget &) { return isStopped(group); })};
    steps.insert(steps.end(), GetParam().steps.begin(), GetParam().steps.end());
    const auto run = runPlugin(connectPlugin, steps);
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_TRUE(eventually([&] { return runningInGroup(group).empty(); }));
    EXPECT_EQ(readFile("/var/order"), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(ConnectAbort, StoppedScript,
                         testing::Values(StoppedCase{"abort",
                                                     {"press red", "wait-hidden abort",
                                                      "press green"},
                                                     "trap\nstop\n"},
                                         StoppedCase{"close", {"press green"}, "trap\n"}),
                         CaseName());

// Two presses back to back, before the script's end can hide abort.
void pressRedTwice(eWidget &window)
{
    boxhost::pressKey(rcRed);
    EXPECT_TRUE(buttonShown(window, "abort"));
    boxhost::pressKey(rcRed);
}

TEST(ConnectAbort, SelectedTwiceEndsAndStopsTwice)
{
    writeLinkScript(dialling);
    const auto run =
        runPlugin(connectPlugin, {"wait-text dialling", act("press red twice", pressRedTwice),
                                  "wait-hidden abort", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(linkScriptCalls(), (std::vector<std::string>{"start", "stop", "stop"}));
}

// The loop's end, as the host signals it, drops the script's container.
void endTheLoop(eWidget &window)
{
    EXPECT_EQ(window.event(eWidgetEvent(eWidgetEvent::execDone)), 1);
    EXPECT_EQ(windowContainer(), nullptr);
}

TEST(ConnectAbort, AfterALoopEndThatCameEarlyStillRunsTheStopCommand)
{
    writeLinkScript(dialling);
    const auto run =
        runPlugin(connectPlugin, {"wait-text dialling", act("end the loop early", endTheLoop),
                                  "press red", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(linkScriptCalls(), (std::vector<std::string>{"start", "stop"}));
}

TEST(ConnectClose, WhileTheScriptRunsEndsItWithoutTheStopCommand)
{
    writeLinkScript(dialling);
    int group = -1;
    const auto run =
        runPlugin(connectPlugin, {"wait-text dialling", noteScriptGroup(group), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    EXPECT_TRUE(eventually([&] { return runningInGroup(group).empty(); }))
        << "the start script's group outlived the window";
    EXPECT_EQ(linkScriptCalls(), std::vector<std::string>{"start"});
}

// The script could not start: no text, no timer, and both buttons on offer.
void expectNotStarted(eWidget &window)
{
    ASSERT_NE(windowContainer(), nullptr);
    EXPECT_FALSE(windowContainer()->running());
    EXPECT_EQ(statusText(window), "Status:\n");
    EXPECT_EQ(activeTimers(), 0);
    EXPECT_TRUE(buttonShown(window, "abort"));
    EXPECT_TRUE(buttonShown(window, "close"));
}

// A script that never started will never end, so abort stays on offer after the stop command.
void expectStoppedWithAbortOnOffer(eWidget &window)
{
    EXPECT_EQ(linkScriptCalls(), std::vector<std::string>{"stop"});
    EXPECT_TRUE(buttonShown(window, "abort"));
}

TEST(ConnectCannotStart, KeepsTheTextLetsAbortStopAndCloses)
{
    writeLinkScript("echo started");
    const auto run = runWithoutStart(
        connectPlugin, expectNotStarted,
        {"press red", act("after abort", expectStoppedWithAbortOnOffer), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
}

struct FloodCase {
    const char *name;
    bool abortFirst;
};

class ConnectFloodKeys : public testing::TestWithParam<FloodCase> {};

void expectAborted(eWidget &window)
{
    EXPECT_FALSE(statusLabelOf(window)->isShown());
    EXPECT_EQ(linkScriptCalls(), (std::vector<std::string>{"start", "stop"}));
}

TEST_P(ConnectFloodKeys, TakeEffectWhileOutputNeverStops)
{
    writeLinkScript("echo 'flood begins'\nexec yes 'flooding the window with output'");
    int group = -1;
    std::vector<StepItem> steps = {"wait-text flooding", noteScriptGroup(group)};
    if (GetParam().abortFirst) {
        steps.emplace_back("press red");
        steps.emplace_back(act("abort took effect", expectAborted));
    }
    // The run fails if the window has not closed within its bound.
    steps.emplace_back("press green");
    const auto run = runPlugin(connectPlugin, steps);
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_TRUE(eventually([&] { return runningInGroup(group).empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Connect, ConnectFloodKeys,
                         testing::Values(FloodCase{"close", false},
                                         FloodCase{"abortThenClose", true}),
                         CaseName());

} // namespace
