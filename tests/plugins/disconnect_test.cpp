// The disconnect window, driven as a viewer would with real link scripts in the private /var:
// the trimmed output, the close button that waits for the script's end, and a viewer who is
// never shut in when the script cannot run.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "casename.h"
#include "descriptorlimit.h"
#include "ebutton.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "windowparts.h"

using namespace testsupport;
using namespace plugintest;

namespace {

const std::string disconnectPlugin = builtPlugin("gprs_disconnect");
// What the window shows once the script runs, before any output.
const std::string disconnecting = "Status:\ndisconnect...\n";
const gate released{"/var/gate"};

bool closeShown(eWidget &window)
{
    const eButton *button = buttonOf(window, "close");
    return button && button->isShown();
}

TEST(disconnectWindow, opensWithItsWidgetsInPlaceAndCloseHidden)
{
    writeLinkScript("", released.waitText());
    const auto run =
        runPlugin(disconnectPlugin, {"dump",
                                     act("look",
                                         [](eWidget &window) {
                                             const eLabel *label = statusLabelOf(window);
                                             ASSERT_TRUE(label);
                                             EXPECT_EQ(label->getFlags(), eLabel::flagWrap);
                                             EXPECT_EQ(label->getDecoName(), "eLabel");
                                             EXPECT_FALSE(label->isDecoLoaded());
                                             released.release();
                                         }),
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

class disconnectOutput : public testing::TestWithParam<chunkCase> {};

TEST_P(disconnectOutput, appendsLongChunksAsOneLineEach)
{
    const auto &c = GetParam();
    writeFile("/var/chunk", c.chunk);
    writeLinkScript("", "cat /var/chunk");
    std::string text;
    const auto run = runPlugin(disconnectPlugin,
                               {"wait-shown close",
                                act("read", [&](eWidget &window) { text = statusText(window); }),
                                "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(text, disconnecting + c.appended);
}

INSTANTIATE_TEST_SUITE_P(
    disconnect, disconnectOutput,
    testing::Values(chunkCase{"nothing", "", ""}, chunkCase{"tenBytes", "abcdefghij", ""},
                    chunkCase{"elevenBytes", "abcdefghijk", "abcdefghijk\n"},
                    chunkCase{"elevenWithItsLineEnd", "abcdefghij\n", "abcdefghij\n"},
                    // The length counts before the line ends come off.
                    chunkCase{"elevenMostlyLineEnds", "abcdefgh\n\n\n", "abcdefgh\n"},
                    chunkCase{"tenWithItsLineEnd", "abcdefghi\n", ""},
                    chunkCase{"severalTrailingLineEnds", "link is down\n\n\n\n", "link is down\n"},
                    chunkCase{"onlyLineEnds", std::string(11, '\n'), "\n"},
                    chunkCase{"carriageReturnsStay", "link is down\r\n", "link is down\r\n"},
                    chunkCase{"innerLineEndsStay", "pppd ended\n\nmodem reset\n\n",
                              "pppd ended\n\nmodem reset\n"}),
    caseName());

TEST(disconnectClose, staysHiddenAndUnusableUntilTheScriptEnds)
{
    writeLinkScript("", "echo 'taking the link down'\n" + released.waitText());
    const auto run =
        runPlugin(disconnectPlugin,
                  {act("at once", [](eWidget &window) { EXPECT_FALSE(closeShown(window)); }),
                   "wait-text taking the link down",
                   act("while it runs", [](eWidget &window) { EXPECT_FALSE(closeShown(window)); }),
                   "press green", "press ok",
                   act("still open",
                       [](eWidget &window) {
                           EXPECT_FALSE(closeShown(window));
                           released.release();
                       }),
                   "wait-shown close", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
}

struct endingCase {
    const char *name;
    std::string stopBody;
};

class disconnectScriptEnds : public testing::TestWithParam<endingCase> {};

TEST_P(disconnectScriptEnds, showsClose)
{
    writeLinkScript("", GetParam().stopBody);
    std::string text;
    const auto run = runPlugin(disconnectPlugin,
                               {"wait-shown close",
                                act("read", [&](eWidget &window) { text = statusText(window); }),
                                "press green"});
    if (const auto daemon = readFile("/var/daemon.pid"))
        ::kill(std::stoi(*daemon), SIGKILL);
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(text, disconnecting);
}

INSTANTIATE_TEST_SUITE_P(
    disconnect, disconnectScriptEnds,
    testing::Values(endingCase{"silently", ""}, endingCase{"failing", "exit 1"},
                    // The helper keeps the output open long after the script itself has ended.
                    endingCase{"leavingADaemon", "sleep 30 &\necho $! > /var/daemon.pid"}),
    caseName());

TEST(disconnectWithoutScript, showsTheShellsComplaintAndClose)
{
    const auto run =
        runPlugin(disconnectPlugin,
                  {"wait-shown close", "wait-text gprs_script.sh: not found", "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
}

TEST(disconnectCannotStart, offersCloseAtOnce)
{
    writeLinkScript("", "echo 'link is down'");
    std::optional<descriptorLimit> limit;
    runOptions options;
    options.beforeExec = [&] { limit.emplace(); };
    const auto run = runPlugin(disconnectPlugin,
                               {act("as it opened",
                                    [&](eWidget &window) {
                                        limit->restore();
                                        ASSERT_NE(newestContainer(), nullptr);
                                        EXPECT_FALSE(newestContainer()->running());
                                        EXPECT_EQ(statusText(window), "Status:\n");
                                        EXPECT_TRUE(closeShown(window));
                                    }),
                                "press green"},
                               options);
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    EXPECT_TRUE(linkScriptCalls().empty());
}

} // namespace
