// The terminal front end's keys as people expect them from full-screen programs: the hint at
// 80 x 24, Tab and Shift-Tab, Space, Esc and q, the key list, the snapshot key, and a terminal
// that cannot place text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "goldenimage.h"
#include "terminalrun.h"

namespace {

using terminaltest::shows;
using terminaltest::TerminalRun;
using terminaltest::title;
using testsupport::CaseName;

// The last words of the hint line, so a screen that holds them shows the hint uncut at its right
// end.
const std::string hintEnd = "Esc: quit";

class Keys : public TerminalRun {};

TEST_F(Keys, TheHintShowsOnAnEightyByTwentyFourTerminalWithTheWholeWindow)
{
    start("connect", {"DEMO_FAULT=hang"}, 80, 24);
    auto &tty = terminal();
    // The wait stores each capture in lastScreen before testing it, so the message streamed on
    // failure is the screen at the deadline. It is an ASSERT because the checks below mean nothing
    // without the window.
    ASSERT_TRUE(tty.waitForText("abort connection attempt")) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText(title)) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText(hintEnd)) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText("close")) << tty.lastScreen;
    tty.sendKeys({"g"});
    // exitStatus() is empty when no exit line comes in time, and an empty optional differs from 0,
    // so a boxhost that stays up fails here too.
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

TEST_F(Keys, SpaceTogglesTheCheckBoxAndTabMovesTheFocusBothWays)
{
    start("demand");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("[ ] Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"Space"});
    ASSERT_TRUE(tty.waitForText("[x] Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"Tab"});
    // The focus is read from the help text, which follows the focused widget: "close window" means
    // it has left the check box.
    ASSERT_TRUE(tty.waitForText("close window")) << tty.lastScreen;
    // BTab is tmux's name for Shift-Tab.
    tty.sendKeys({"BTab"});
    ASSERT_TRUE(tty.waitForText("enable/disable demand gprs ppp session")) << tty.lastScreen;
    tty.sendKeys({"Space"});
    ASSERT_TRUE(tty.waitForText("[ ] Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    // Looked at after the exit status is in, so boxhost has finished with the box by then. Two
    // presses of Space cancel out, and the file must be absent.
    EXPECT_FALSE(boxHas("etc/.demandppp")) << "cleared again";
}

TEST_F(Keys, QuestionMarkListsTheKeysAndTheNextKeyOnlyClosesTheList)
{
    start("demand");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("[ ] Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"?"});
    ASSERT_TRUE(tty.waitForText("The keyboard is the remote")) << tty.lastScreen;
    EXPECT_TRUE(tty.waitForText("Shift-Tab")) << tty.lastScreen;
    tty.sendKeys({"Enter"});
    ASSERT_TRUE(tty.waitForNoText("The keyboard is the remote")) << tty.lastScreen;
    // Had Enter also reached the window behind the list, the run could be over or the box changed;
    // the unticked box shows that it went no further.
    EXPECT_TRUE(tty.waitForText("[ ] Enable demand GPRS")) << "the key only closed the list";
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

TEST_F(Keys, TheSnapshotKeyWritesTheScreenAsThePictureStepDoesAndSaysSo)
{
    // The reference run gets its own copy of the demo box, so that its green key cannot alter the
    // one the terminal run starts from.
    const std::string box2 = dir() / "reference";
    std::filesystem::copy(GPRSLINK_DEMO_BOX, box2, std::filesystem::copy_options::recursive);
    const std::string reference = dir() / "reference.png";
    // The same state reached without a terminal: one press of down, then the picture, then green
    // to end the run. The terminal run below has to press the same key before its own snapshot, or
    // the focus would differ between the pictures.
    const auto made = testsupport::runBoxhost({"--var", box2, "--step", "press down", "--step",
                                               "snapshot " + reference, "--step", "press green",
                                               testsupport::builtPlugin("gprs_demand")});
    ASSERT_EQ(made.status, 0) << made.err;

    start("demand");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("[ ] Enable demand GPRS")) << tty.lastScreen;
    tty.sendKeys({"Down"});
    // Wait for the focus to arrive before asking for the snapshot, else the picture could show it
    // still on the check box.
    ASSERT_TRUE(tty.waitForText("close window")) << tty.lastScreen;
    tty.sendKeys({"s"});
    ASSERT_TRUE(tty.waitForText("wrote boxhost-1.png")) << tty.lastScreen;
    // The shell changes to dir() before it starts boxhost, which is why the relative name
    // boxhost-1.png is found there.
    const auto verdict = painttest::compareWithReference("reference", dir() / "boxhost-1.png",
                                                         dir().path(), dir() / "failed");
    EXPECT_TRUE(verdict.matches) << verdict.message;
    // The capital letter works as well, and the number moves on to 2 instead of replacing the
    // first picture.
    tty.sendKeys({"S"});
    ASSERT_TRUE(tty.waitForText("wrote boxhost-2.png")) << tty.lastScreen;
    tty.sendKeys({"Left"}); // any key: the hint is back
    ASSERT_TRUE(tty.waitForText(hintEnd)) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

struct SizeCase {
    const char *name;
    int columns;
    int rows;
};

class SmallTerminal : public TerminalRun, public testing::WithParamInterface<SizeCase> {};

// Down to the smallest terminal that shows the window, the hint keeps the way out and the way
// to the other keys, and the key list shows whole.
TEST_P(SmallTerminal, KeepsTheWayOutOnTheHintLineAndShowsTheKeyListWhole)
{
    start("connect", {"DEMO_FAULT=hang"}, GetParam().columns, GetParam().rows);
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("abort connection attempt")) << tty.lastScreen;
    // The hint line and the list's lower lines are drawn after the text above them: wait for
    // what is looked at, the list's lines all on one screen.
    EXPECT_TRUE(tty.waitForText("?: keys  Esc: quit")) << tty.lastScreen;
    tty.sendKeys({"?"});
    ASSERT_TRUE(tty.waitForText("The keyboard is the remote")) << tty.lastScreen;
    const std::vector<std::string> listLines = {
        "s, Print                 write the screen as boxhost-N.png",
        "Ctrl-C                   quit (exit status 130)"};
    EXPECT_TRUE(tty.waitFor([&](const std::string &screen) {
        return std::all_of(listLines.begin(), listLines.end(),
                           [&](const std::string &line) { return shows(screen, line); });
    })) << tty.lastScreen;
    // A letter closes the list here, where the test above uses Enter; the green key after it must
    // still reach the window.
    tty.sendKeys({"x"});
    ASSERT_TRUE(tty.waitForNoText("The keyboard is the remote")) << tty.lastScreen;
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

// The usual window is 64 cells wide (columns 12 to 75 in the painter's test), so the narrow case
// leaves no column to spare.
INSTANTIATE_TEST_SUITE_P(Terminal, SmallTerminal,
                         testing::Values(SizeCase{"sixtyFourByTwentyFour", 64, 24},
                                         SizeCase{"eightyByTwentyFour", 80, 24}),
                         CaseName());

// The key is written as tmux's send-keys takes it: "Escape" names a key, "q" stands for itself.
struct LeaveCase {
    const char *name;
    const char *key;
};

class Leave : public TerminalRun, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leave, EndsBoxhostAsACleanCloseAndWhatItStarted)
{
    // A pace of 0.2 spreads the demo's messages four times as far apart as the default 0.05.
    start("connect", {"DEMO_FAULT=hang"}, 100, 40, "0.2");
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("dialling")) << tty.lastScreen;
    tty.sendKeys({GetParam().key});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
    // "ended by" belongs to the line printed after Ctrl-C, which exits with 130; leaving by these
    // keys must not look like an interruption.
    EXPECT_FALSE(shows(tty.lastScreen, "ended by")) << tty.lastScreen;
    // Has to follow exitStatus(), since it reads the exit line from the screen captured there.
    expectTerminalGivenBack(title);
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "the script and its group are ended";
}

INSTANTIATE_TEST_SUITE_P(Terminal, Leave,
                         testing::Values(LeaveCase{"escape", "Escape"}, LeaveCase{"q", "q"}),
                         CaseName());

TEST_F(Keys, ATerminalThatCannotPlaceTextIsRefusedInOneLine)
{
    // The type goes through RUN_TERM because tmux sets TERM itself; the window's shell exports it
    // just before boxhost starts.
    start("connect", {"RUN_TERM=dumb"}, 80, 24);
    auto &tty = terminal();
    EXPECT_EQ(exitStatus(), 2) << tty.lastScreen;
    // The closing "\n[" is the start of the shell's exit line, so nothing may stand between it and
    // the message. The message is exactly 80 characters long: on a narrower terminal it would wrap
    // and the search would miss it.
    EXPECT_TRUE(shows(tty.lastScreen, "boxhost: cannot use the terminal: TERM=dumb cannot move "
                                      "the cursor; try --window\n["))
        << "one line:\n"
        << tty.lastScreen;
}

} // namespace
