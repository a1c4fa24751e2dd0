/*
 * Drives boxhost's window with keys and clicks and checks what it shows, how it exits and what it
 * leaves running. The tests of its look first have snapshotOf() make a reference picture from
 * scripted steps, then start() the plugin in a window, bring it to the same state by input and
 * compare with looksLike(). The window reacts in its own time, so other conditions are polled with
 * eventually(). Processes left over are counted after exitStatus(), once boxhost has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eventually.h"
#include "goldenimage.h"
#include "windowrun.h"

namespace {

using testsupport::CaseName;
using windowtest::WindowRun;

struct LookCase {
    const char *name;
    const char *plugin;
    std::vector<std::string> keys;
    std::vector<std::string> steps; // These reach the same state as keys does.
    // These clear the check box before green, so that no dial-on-demand script outlives the test.
    std::vector<std::string> undo = {};
    std::vector<std::string> undoSteps = {};
    // A golden fixture replaces the demo box. On a loaded machine, two demo messages can arrive as
    // one chunk, which the plugins show differently.
    const char *fixture = nullptr;
};

class Looks : public WindowRun, public testing::WithParamInterface<LookCase> {};

TEST_P(Looks, AsTheSnapshotOfTheSameStateAndGreenCloses)
{
    const LookCase &c = GetParam();
    // Set before both runs, so that the snapshot and the window use the same fixture.
    if (c.fixture)
        useFixture(c.fixture);
    const std::string reference = snapshotOf(c.name, c.plugin, c.steps, {}, c.undoSteps);
    ASSERT_NO_FATAL_FAILURE(start(c.plugin));
    press(c.keys);
    std::string why;
    EXPECT_TRUE(looksLike(reference, why)) << why;

    press(c.undo);
    press({"g"});
    EXPECT_EQ(exitStatus(), 0) << errors();
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "boxhost and what it started are gone";
}

// The check box has the focus at the start, so demand_focus_back ends in the opening state. The
// last two rows press nothing and compare the state the plugin reaches by itself; their empty undo
// lists are there so that fixture can follow.
INSTANTIATE_TEST_SUITE_P(
    Window, Looks,
    testing::Values(
        LookCase{"demand_opened", "demand", {}, {}},
        LookCase{"demand_checked_with_enter",
                 "demand",
                 {"Return"},
                 {"press ok"},
                 {"Return"},
                 {"press ok"}},
        LookCase{"demand_checked_with_space",
                 "demand",
                 {"space"},
                 {"press ok"},
                 {"space"},
                 {"press ok"}},
        LookCase{"demand_focus_down", "demand", {"Down"}, {"press down"}},
        LookCase{"demand_focus_tab", "demand", {"Tab"}, {"press down"}},
        LookCase{"demand_focus_back", "demand", {"Tab", "shift+Tab"}, {"press down", "press up"}},
        LookCase{"connect_ended", "connect", {}, {"wait-hidden abort"}, {}, {}, "connect_ended"},
        LookCase{"disconnect_ended",
                 "disconnect",
                 {},
                 {"wait-shown close"},
                 {},
                 {},
                 "disconnect_ended"}),
    CaseName());

// Ctrl+C alone expects a status other than 0: 130 is 128 + 2, the shell's convention for an end by
// SIGINT.
struct EndCase {
    const char *name;
    std::string key;
    int status = 0;
};

class Ending : public WindowRun, public testing::WithParamInterface<EndCase> {};

TEST_P(Ending, EndsBoxhostCleanlyAndWhatItStarted)
{
    ASSERT_NO_FATAL_FAILURE(start("connect", {"DEMO_FAULT=hang"}));
    // The dial hangs, so the script runs until boxhost kills it.
    ASSERT_TRUE(testsupport::eventually([&] {
        return testsupport::readFile(box() + "/run/gprs/link") == std::string();
    })) << errors();
    // Without this, an empty leftRunning() at the end would prove nothing, as there might have
    // been nothing to end.
    ASSERT_NE(runningNow(), std::vector<int>{});
    press({GetParam().key});
    EXPECT_EQ(exitStatus(), GetParam().status) << errors();
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "the script and its group are ended";
}

INSTANTIATE_TEST_SUITE_P(Window, Ending,
                         testing::Values(EndCase{"escape", "Escape"}, EndCase{"q", "q"},
                                         EndCase{"ctrl_q", "ctrl+q"},
                                         EndCase{"ctrl_c", "ctrl+c", 130}),
                         CaseName());

// GTK would end the process with status 1, which reads as the plugin's failure.
TEST_F(Ending, ADisplayThatGoesAwayEndsTheRunWith129AndSaysSo)
{
    // This is a TEST_F on a parameterised fixture, so it runs once and must not call GetParam().
    ASSERT_NO_FATAL_FAILURE(start("connect", {"DEMO_FAULT=hang"}));
    ASSERT_TRUE(testsupport::eventually([&] {
        return testsupport::readFile(box() + "/run/gprs/link") == std::string();
    })) << errors();
    loseDisplay();
    EXPECT_EQ(exitStatus(), 129) << errors();
    // Compares the whole error output, so a message from GTK beside this line fails the test.
    EXPECT_EQ(errors(), "boxhost: ended: the display went away\n");
    EXPECT_EQ(leftRunning(), std::vector<int>{}) << "the script and its group are ended";
}

// Pixel positions in the window: 360 is half of the 720 checked below. The two for the demand
// plugin follow its layout and must change with it.
constexpr ePoint screenCentre{360, 288};
constexpr ePoint demandCheckbox{200, 170};
constexpr ePoint demandCloseButton{170, 420};

class KeyList : public WindowRun {};

TEST_F(KeyList, ShowsOverTheScreenWithoutResizingTheWindowAndTheNextKeyOnlyClosesIt)
{
    const std::string reference = snapshotOf("demand_opened", "demand", {});
    ASSERT_NO_FATAL_FAILURE(start("demand"));
    std::string why;
    ASSERT_TRUE(looksLike(reference, why)) << why;
    const int width = windowWidth();
    EXPECT_EQ(width, 720);
    // The key list is recognised by black at the centre, which means something only if the centre
    // was not black before.
    ASSERT_FALSE(isBlackNear(screenCentre));
    press({"question"});
    EXPECT_TRUE(testsupport::eventually([&] { return isBlackNear(screenCentre); }))
        << "no opaque key list over the screen";
    EXPECT_EQ(windowWidth(), width);
    // Green closes the list only, not the window.
    press({"g"});
    EXPECT_TRUE(looksLike(reference, why)) << why;
    press({"g"});
    EXPECT_EQ(exitStatus(), 0) << errors();
}

class Mouse : public WindowRun {};

TEST_F(Mouse, AClickFocusesAndSelectsTheCheckBoxOrButtonUnderIt)
{
    const std::string checked = snapshotOf("checked", "demand", {"press ok"}, {}, {"press ok"});
    ASSERT_NO_FATAL_FAILURE(start("demand"));
    // Moves the focus off the check box, so the click has to bring it back as well as check the
    // box.
    press({"Down"});
    click(demandCheckbox);
    std::string why;
    EXPECT_TRUE(looksLike(checked, why)) << why;
    // The box is cleared again, so that no dial-on-demand script outlives the test.
    click(demandCheckbox);
    click(demandCloseButton);
    EXPECT_EQ(exitStatus(), 0) << errors();
    EXPECT_FALSE(std::filesystem::exists(box() + "/etc/.demandppp"));
}

TEST_F(Mouse, OtherClicksSelectNothing)
{
    // One step down is all the reference has: a click that selected something or moved the focus
    // would make the final picture differ.
    const std::string focusMoved = snapshotOf("focus_moved", "demand", {"press down"});
    ASSERT_NO_FATAL_FAILURE(start("demand"));
    click({20, 20});
    click(screenCentre);
    drag(demandCloseButton, demandCheckbox);
    // With the key list open, a click on it or beside it only closes it.
    for (const ePoint at : {screenCentre, demandCloseButton}) {
        // Each round waits for the list to open before clicking and to close before going on. The
        // second position lies over the close button, which would end the run if the click went
        // through the list.
        press({"question"});
        ASSERT_TRUE(testsupport::eventually([&] { return isBlackNear(screenCentre); }));
        click(at);
        ASSERT_TRUE(testsupport::eventually([&] { return !isBlackNear(screenCentre); }));
    }
    // Input is delivered in order, so once this key shows, every click has been handled.
    press({"Down"});
    std::string why;
    EXPECT_TRUE(looksLike(focusMoved, why)) << why;
    press({"g"});
    EXPECT_EQ(exitStatus(), 0) << errors();
}

class Desktop : public WindowRun {};

TEST_F(Desktop, WithoutASessionBusTheWindowNeitherLooksForOneNorWarns)
{
    // The default bus socket is looked for in the runtime directory, so an empty one, with the bus
    // address unset, leaves no bus to find.
    const std::string runtime = dir() / "runtime";
    std::filesystem::create_directories(runtime);
    ASSERT_NO_FATAL_FAILURE(start("demand", {"XDG_RUNTIME_DIR=" + runtime},
                                  {"DBUS_SESSION_BUS_ADDRESS", "GTK_A11Y", "NO_AT_BRIDGE"}));
    // The first Escape closes the key list, the second the window.
    press({"question", "Escape", "Escape"});
    EXPECT_EQ(exitStatus(), 0) << errors();
    EXPECT_EQ(errors().find("bus"), std::string::npos) << errors();
}

class SnapshotKey : public WindowRun {};

TEST_F(SnapshotKey, WritesTheNextFreeNumberedPictureInTheCurrentDirectory)
{
    // A picture of an earlier run is never replaced.
    testsupport::writeFile(dir() / "boxhost-1.png", "earlier");
    const std::string reference = snapshotOf("demand_down", "demand", {"press down"});
    ASSERT_NO_FATAL_FAILURE(start("demand"));
    // Down brings the window to the reference's state; s and Print then write one picture each,
    // numbered 2 and 3 since 1 is taken.
    press({"Down", "s", "Print"});
    for (const char *written : {"boxhost-2.png", "boxhost-3.png"}) {
        // Declared outside the lambda, so the message of the last comparison is left for the
        // failure text. A picture may be missing or half written at the first look, hence the
        // polling.
        painttest::GoldenVerdict verdict;
        EXPECT_TRUE(testsupport::eventually([&] {
            verdict = painttest::compareWithReference("demand_down", dir() / written, dir().path(),
                                                      dir() / "failed");
            return verdict.matches;
        })) << written
            << ": " << verdict.message;
    }
    EXPECT_EQ(testsupport::readFile(dir() / "boxhost-1.png"), "earlier");
    press({"g"});
    EXPECT_EQ(exitStatus(), 0) << errors();
}

// WAYLAND_DISPLAY is unset in both cases, or boxhost could open its window in the tester's own
// session.
struct NoDisplayCase {
    const char *name;
    std::vector<std::string> environment;
    std::vector<std::string> unset;
    const char *says;
};

class NoDisplay : public WindowRun, public testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndExitsWith2)
{
    const NoDisplayCase &c = GetParam();
    const auto got =
        runBoxhost({"--window", "--var", box(), testsupport::builtPlugin("gprs_demand")},
                   c.environment, c.unset);
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_NE(got.err.find(c.says), std::string::npos) << got.err;
    // The first newline must be the last character. An empty text would pass too, as npos equals 0
    // - 1 in size_t, but the check before this one rules that out.
    EXPECT_EQ(got.err.find('\n'), got.err.size() - 1) << "one line: " << got.err;
}

INSTANTIATE_TEST_SUITE_P(
    Window, NoDisplay,
    testing::Values(NoDisplayCase{"none_named", {}, {"DISPLAY", "WAYLAND_DISPLAY"}, "DISPLAY"},
                    NoDisplayCase{"unreachable",
                                  {"DISPLAY=:999"},
                                  {"WAYLAND_DISPLAY"},
                                  "cannot open the display :999"}),
    CaseName());

} // namespace
