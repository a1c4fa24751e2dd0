// These tests drive the disconnect window as a viewer would, with real link scripts in the
// private /var. They check the trimmed output and the close button that waits for the script's
// end, and that the viewer is never shut in, neither when the script cannot run nor when it
// never ends.
#include <gtest/gtest.h>

#include <glib.h>

#include <csignal>
#include <string>
#include <vector>

#include "casename.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "etimer.h"
#include "eventually.h"
#include "linkwindow.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "windowparts.h"

using namespace testsupport;
using namespace plugintest;

namespace {

const std::string disconnectPlugin = builtPlugin("gprs_disconnect");
// What the window shows once the script runs, before any output.
const std::string disconnecting = "Status:\ndisconnect...\n";

bool closeShown(eWidget &window)
{
    return buttonShown(window, "close");
}

// The label's looks, which a dump does not show, as the window opens; then the script may end.
void expectDisconnectLooksAsItOpens(eWidget &window)
{
    const eLabel *label = statusLabelOf(window);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFlags(), eLabel::flagWrap);
    EXPECT_EQ(label->getDecoName(), "eLabel");
    EXPECT_FALSE(label->isDecoLoaded());
    released.release();
}

TEST(DisconnectWindow, OpensWithItsWidgetsInPlaceAndCloseHidden)
{
    writeLinkScript("", released.waitText());
    const auto run =
        runPlugin(disconnectPlugin, {"dump", act("look", expectDisconnectLooksAsItOpens),
                                     "wait-shown close", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    const auto &window = run.dumps.at(0);
    EXPECT_EQ(window["text"], "GPRS " GPRSLINK_PUBLISHER);
    EXPECT_EQ(window["width"], 500);
    EXPECT_EQ(window["height"], 350);

    expectParts(window["children"],
                {
                    {"eLabel", "Status:\ndisconnect...\n", "", "", 10, 10, 480, 250},
                    {"eButton", "close", "close window", "green", 10, 270, 125, 40, false},
                    {"eStatusBar", "", "", "", 0, 320, 500, 30},
                });
    EXPECT_EQ(linkScriptCalls(), std::vector<std::string>{"stop"});
}

class DisconnectOutput : public testing::TestWithParam<ChunkCase> {};

TEST_P(DisconnectOutput, AppendsLongChunksAsOneLineEach)
{
    const auto &c = GetParam();
    writeFile("/var/chunk", c.chunk);
    writeLinkScript("", "cat /var/chunk");
    std::string text;
    const auto run =
        runPlugin(disconnectPlugin, {"wait-shown close", readStatus(text), "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(text, disconnecting + c.appended);
}

INSTANTIATE_TEST_SUITE_P(
    Disconnect, DisconnectOutput,
    testing::Values(ChunkCase{"nothing", "", ""}, ChunkCase{"tenBytes", "abcdefghij", ""},
                    ChunkCase{"elevenBytes", "abcdefghijk", "abcdefghijk\n"},
                    ChunkCase{"elevenWithItsLineEnd", "abcdefghij\n", "abcdefghij\n"},
                    // The length counts before the line ends come off.
                    ChunkCase{"elevenMostlyLineEnds", "abcdefgh\n\n\n", "abcdefgh\n"},
                    ChunkCase{"tenWithItsLineEnd", "abcdefghi\n", ""},
                    ChunkCase{"severalTrailingLineEnds", "link is down\n\n\n\n", "link is down\n"},
                    ChunkCase{"onlyLineEnds", std::string(11, '\n'), "\n"},
                    ChunkCase{"carriageReturnsStay", "link is down\r\n", "link is down\r\n"},
                    ChunkCase{"innerLineEndsStay", "pppd ended\n\nmodem reset\n\n",
                              "pppd ended\n\nmodem reset\n"}),
    CaseName());

void expectCloseHidden(eWidget &window)
{
    EXPECT_FALSE(closeShown(window));
}

// While the script runs, close stays hidden and the timer runs.
void expectRunning(eWidget &window)
{
    EXPECT_FALSE(closeShown(window));
    EXPECT_EQ(activeTimers(), 1);
}

// The keys did not close the window; now the script may end.
void expectStillOpenThenRelease(eWidget &window)
{
    EXPECT_FALSE(closeShown(window));
    released.release();
}

TEST(DisconnectClose, StaysHiddenAndUnusableUntilTheScriptEnds)
{
    writeLinkScript("", "echo 'taking the link down'\n" + released.waitText());
    const auto run = runPlugin(disconnectPlugin,
                               {act("at once", expectCloseHidden), "wait-text taking the link down",
                                act("while it runs", expectRunning), "press green", "press ok",
                                act("still open", expectStillOpenThenRelease), "wait-shown close",
                                "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
}

class DisconnectScriptEnds : public testing::TestWithParam<EndingCase> {};

// The script ended in time, so nothing is left to time out.
void expectNoTimer(eWidget &)
{
    EXPECT_EQ(activeTimers(), 0);
}

TEST_P(DisconnectScriptEnds, ShowsClose)
{
    writeLinkScript("", GetParam().body);
    std::string text;
    const auto run = runPlugin(disconnectPlugin, {"wait-shown close", readStatus(text),
                                                  act("no timer", expectNoTimer), "press green"});
    if (const auto daemon = readFile("/var/daemon.pid"))
        ::kill(std::stoi(*daemon), SIGKILL);
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(text, disconnecting);
}

INSTANTIATE_TEST_SUITE_P(
    Disconnect, DisconnectScriptEnds,
    testing::Values(EndingCase{"silently", ""}, EndingCase{"failing", "exit 1"},
                    // The helper keeps the output open long after the script itself has ended.
                    EndingCase{"leavingADaemon", "sleep 30 &\necho $! > /var/daemon.pid"}),
    CaseName());

TEST(DisconnectWithoutScript, ShowsTheShellsComplaintAndClose)
{
    const auto run =
        runPlugin(disconnectPlugin,
                  {"wait-shown close", "wait-text gprs_script.sh: not found", "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
}

// The script could not start: no text, no timer, and close on offer at once.
void expectDisconnectNotStarted(eWidget &window)
{
    ASSERT_NE(windowContainer(), nullptr);
    EXPECT_FALSE(windowContainer()->running());
    EXPECT_EQ(statusText(window), "Status:\n");
    EXPECT_TRUE(closeShown(window));
    EXPECT_EQ(activeTimers(), 0);
}

TEST(DisconnectCannotStart, OffersCloseAtOnce)
{
    writeLinkScript("", "echo 'link is down'");
    const auto run = runWithoutStart(disconnectPlugin, expectDisconnectNotStarted, {"press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    EXPECT_TRUE(linkScriptCalls().empty());
}

// How long a stop script may run before the viewer is offered close anyway.
constexpr long graceMs = 30'000;

// The one running timer's tick, as the host's loop delivers it once the timer is due; the tests
// fire it instead of waiting out the grace period, having checked when it is due.
void timeIsUp()
{
    // Emitting the signal runs the window's slot within the current step but does not stop the
    // timer, so activeTimers() still counts it afterwards.
    eTimer *timer = soleActiveTimer();
    ASSERT_TRUE(timer) << "no timer, or more than one, runs";
    timer->signalTimeout().emit();
}

// How many of the host's pending timeouts fall due once the grace period is up, for a script
// that started between the window's opening, sinceOpenedMs ago, and now.
int timeoutsDueAtGrace(long sinceOpenedMs)
{
    int due = 0;
    for (const long ms : pendingTimeoutsMs())
        due += ms > graceMs - sinceOpenedMs - 1000 && ms <= graceMs;
    return due;
}

TEST(DisconnectStuck, OffersCloseOnceItsTimeIsUpAndClosingEndsTheScript)
{
    writeLinkScript("", "echo 'waiting for pppd to end'\nexec sleep 600");
    gint64 opened = 0;
    int group = -1;
    RunOptions options;
    options.beforeExec = [&] { opened = g_get_monotonic_time(); };
    const auto run = runPlugin(
        disconnectPlugin,
        {"wait-text waiting for pppd", noteScriptGroup(group),
         act("before its time",
             [&](eWidget &window) {
                 EXPECT_FALSE(closeShown(window));
                 const auto sinceOpened = (g_get_monotonic_time() - opened) / 1000;
                 EXPECT_EQ(timeoutsDueAtGrace(static_cast<long>(sinceOpened)), 1)
                     << "no timeout due " << graceMs << " ms after the start";
             }),
         act("its time is up", [](eWidget &) { timeIsUp(); }),
         act("after its time",
             [&](eWidget &window) {
                 EXPECT_TRUE(closeShown(window));
                 // Offering close ends nothing: the script still runs.
                 EXPECT_FALSE(runningInGroup(group).empty());
                 EXPECT_EQ(statusText(window), disconnecting + "waiting for pppd to end\n");
             }),
         "press green"},
        options);
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    EXPECT_TRUE(eventually([&] { return runningInGroup(group).empty(); }))
        << "the stop script's group outlived the window";
    EXPECT_EQ(linkScriptCalls(), std::vector<std::string>{"stop"});
}

TEST(DisconnectStuck, ThatEndsAfterItsTimeChangesNothingMore)
{
    writeLinkScript("", "echo 'waiting for pppd to end'\n" + released.waitText() +
                            "\necho 'pppd has ended'");
    const auto run = runPlugin(
        disconnectPlugin,
        {"wait-text waiting for pppd", act("its time is up", [](eWidget &) { timeIsUp(); }),
         "wait-shown close", act("go on", [](eWidget &) { released.release(); }),
         "wait-text pppd has ended",
         // Its end stops the timer, which the tick above left running.
         until("the end reached the window", [](eWidget &) { return activeTimers() == 0; }),
         act("after the end", [](eWidget &window) { EXPECT_TRUE(closeShown(window)); }),
         "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
}

TEST(DisconnectFlood, StaysBoundedAndClosesOnceItsTimeIsUp)
{
    writeLinkScript("", "echo 'flood begins'\nexec yes 'flooding the window with output'");
    int group = -1;
    std::string text;
    const auto run = runPlugin(disconnectPlugin, {"wait-text flooding", noteScriptGroup(group),
                                                  // A few megabytes go by.
                                                  "sleep 500",
                                                  act("its time is up",
                                                      [&](eWidget &window) {
                                                          text = statusText(window);
                                                          timeIsUp();
                                                      }),
                                                  "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_LE(text.size(), 64u * 1024);
    EXPECT_NE(text.find("flooding the window with output\n"), std::string::npos);
    EXPECT_TRUE(eventually([&] { return runningInGroup(group).empty(); }));
}

} // namespace
