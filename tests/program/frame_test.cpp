// The window frame every plugin shares, through the frame-only plugin: entry and life cycle,
// place and title, close button, status bar, event routing and translated captions.
#include <gtest/gtest.h>

#include "ebutton.h"
#include "estatusbar.h"
#include "ewidgetevent.h"
#include "hostsignals.h"
#include "nulllookups.h"
#include "testplugins.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::framePlugin;
using programtest::lookupsYieldNothing;

namespace {

// Runs the frame plugin through runPlugin with a list of steps, most of them key presses, and
// checks the window it opens. Tests read either the JSON dump taken while the window is open or
// values that a callback step collects from the live widgets. The step lists end by closing the
// window, and run.complete is checked with run.problem as its message. Widget and event watchers,
// like the lookupsYieldNothing switch, outlast a single run, so each test undoes its own before it
// ends.
const std::string title = "GPRS " GPRSLINK_PUBLISHER;

class FrameWindow : public testing::Test {
protected:
    // The window as dumped while open, then closed with green.
    nlohmann::json openWindow()
    {
        // The dump has to come before the key that closes the window, since it describes the open
        // window.
        const auto run = runPlugin(framePlugin, {"dump", "press green"});
        EXPECT_TRUE(run.complete) << run.problem;
        EXPECT_EQ(run.dumps.size(), 1u);
        // EXPECT_EQ does not leave the function, so a run without a dump still gets here. The null
        // value avoids reading element 0 of an empty vector.
        return run.dumps.empty() ? nlohmann::json() : run.dumps[0];
    }
};

TEST(FrameEntry, ShowsTheWindowThenHidesItAndReturnsZeroHoweverItCloses)
{
    // The last way closes with result 5 while the test still expects 0 from the plugin, so the
    // window's result must not leak into the return value.
    const std::vector<std::vector<StepItem>> ways = {
        {"press green"},
        {"press ok"}, // the close button has the focus
        {"press up", "press ok"},
        {act("accept", [](eWidget &window) { window.accept(); })},
        {act("close with a result", [](eWidget &window) { window.close(5); })},
    };
    for (const auto &steps : ways) {
        // boxhost creates widgets shown. Hiding the new window makes its show() observable.
        std::vector<std::string> states;
        // Records changes of the top-level window's state, not each report: widgets with a parent
        // and repeats of the last state are skipped. The state is stored before hide() is called,
        // so that a report arriving from within hide() is compared with "shown" and adds "hidden".
        sigc::connection watch = boxhost::treeChanged().connect([&](eWidget *widget) {
            const std::string state = widget->isShown() ? "shown" : "hidden";
            if (widget->getParent() || (!states.empty() && states.back() == state))
                return;
            states.push_back(state);
            if (states.size() == 1)
                widget->hide();
        });
        const auto run = runPlugin(framePlugin, steps);
        // The callback refers to states, which dies with this pass of the loop, so it must be
        // disconnected before then.
        watch.disconnect();
        // In order: shown on creation, hidden by the watcher, shown by the plugin, hidden again
        // after closing. A plugin that never called show() would leave the list at two entries.
        EXPECT_EQ(states, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
        EXPECT_TRUE(run.complete) << run.problem;
        EXPECT_EQ(run.returned, 0);
    }
}

TEST_F(FrameWindow, IsPlacedWithItsClientAreaAndTitle)
{
    const auto window = openWindow();
    EXPECT_EQ(window["class"], "eWindow");
    EXPECT_EQ(window["x"], 100);
    EXPECT_EQ(window["y"], 100);
    EXPECT_EQ(window["width"], 500);
    EXPECT_EQ(window["height"], 350);
    // Without a catalogue the title is its message id.
    EXPECT_EQ(window["text"], title);
    // The close button is child 0 and the status bar child 1. Other tests here index the children
    // by that order.
    EXPECT_EQ(window["children"].size(), 2u);
}

TEST_F(FrameWindow, HasTheGreenCloseButton)
{
    // The button ends at 270 + 40 = 310, which leaves 10 pixels above the status bar at 320.
    const auto button = openWindow()["children"][0];
    EXPECT_EQ(button["class"], "eButton");
    EXPECT_EQ(button["text"], "close");
    EXPECT_EQ(button["help"], "close window");
    EXPECT_EQ(button["shortcut"], "green");
    EXPECT_EQ(button["x"], 10);
    EXPECT_EQ(button["y"], 270);
    EXPECT_EQ(button["width"], 125);
    EXPECT_EQ(button["height"], 40);
    EXPECT_EQ(button["shown"], true);
    EXPECT_EQ(button["focused"], true);
}

TEST_F(FrameWindow, HasTheStatusBarAlongTheFootShowingTheFocusedHelp)
{
    // The bar spans the window's width of 500, and 320 + 30 = 350 is the window's height, so it
    // touches the lower edge. Its text equals the help of the close button, which holds the focus.
    const auto bar = openWindow()["children"][1];
    EXPECT_EQ(bar["class"], "eStatusBar");
    EXPECT_EQ(bar["x"], 0);
    EXPECT_EQ(bar["y"], 320);
    EXPECT_EQ(bar["width"], 500);
    EXPECT_EQ(bar["height"], 30);
    EXPECT_EQ(bar["text"], "close window");
}

TEST(FrameDecorations, AreNamedAndLoaded)
{
    // The callback runs while the window is open, when the child pointers are valid. A failed
    // ASSERT_TRUE leaves just the callback, so the following key press can still close the window.
    const auto run = runPlugin(
        framePlugin, {act("look",
                          [](eWidget &window) {
                              auto *button = dynamic_cast<eButton *>(window.getChildren().at(0));
                              auto *bar = dynamic_cast<eStatusBar *>(window.getChildren().at(1));
                              ASSERT_TRUE(button && bar);
                              EXPECT_EQ(button->getDecoName(), "eButton");
                              EXPECT_TRUE(button->isDecoLoaded());
                              EXPECT_EQ(button->getShortcutPixmap(), "green");
                              EXPECT_EQ(bar->getDecoName(), "eStatusBar");
                              EXPECT_TRUE(bar->isDecoLoaded());
                          }),
                      "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
}

// One event sent to the window, the value event() must return for it, and whether the base
// window's handler must see it.
struct RoutingCase {
    const char *name;
    int type;
    int parameter;
    int answer;
    bool reachesBase;
};

class FrameRouting : public testing::TestWithParam<RoutingCase> {};

TEST_P(FrameRouting, AnswersAndPassesOnAsEveryPluginWindowDoes)
{
    const auto &c = GetParam();
    // No case expects -1, so a callback that never ran fails the comparison.
    int answer = -1;
    int seenByBase = 0;
    const auto run =
        runPlugin(framePlugin, {act("send",
                                    [&](eWidget &window) {
                                        // Connected just around the one event() call, so that
                                        // events from opening and closing the window are not
                                        // counted. Other types raised while the event is handled
                                        // are ignored too.
                                        auto watch = boxhost::baseEventSeen().connect(
                                            [&](eWidget *, const eWidgetEvent &event) {
                                                if (event.type == c.type)
                                                    ++seenByBase;
                                            });
                                        answer = window.event(eWidgetEvent(c.type, c.parameter));
                                        watch.disconnect();
                                    }),
                                "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(answer, c.answer);
    // The count must match exactly: an event handed to the base twice fails as well as one that is
    // missing.
    EXPECT_EQ(seenByBase, c.reachesBase ? 1 : 0);
}

// The loop events are answered with 1 without reaching the base, while the other cases, even type
// 99, are passed on.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameRouting,
    testing::Values(RoutingCase{"loopStart", eWidgetEvent::execBegin, 0, 1, false},
                    RoutingCase{"loopEnd", eWidgetEvent::execDone, 0, 1, false},
                    // The base window's own answers, one handled and one not, come back unchanged.
                    RoutingCase{"keyTheBaseHandles", eWidgetEvent::keyPressed, rcDown, 1, true},
                    RoutingCase{"keyTheBaseIgnores", eWidgetEvent::keyPressed, rcYellow, 0, true},
                    RoutingCase{"keyRelease", eWidgetEvent::keyReleased, rcOk, 0, true},
                    RoutingCase{"unknownType", 99, 0, 0, true}),
    CaseName());

TEST(FrameTranslations, ALookupThatYieldsNothingGivesEmptyTexts)
{
    // The switch is global to the process. It is reset straight after the run, before ASSERT_TRUE
    // can leave the test, or later tests would find their texts empty.
    lookupsYieldNothing = true;
    const auto run = runPlugin(framePlugin, {"dump", "press green"});
    lookupsYieldNothing = false;
    ASSERT_TRUE(run.complete) << run.problem;
    const auto &window = run.dumps.at(0);
    EXPECT_EQ(window["text"], "");
    EXPECT_EQ(window["children"][0]["text"], "");
    EXPECT_EQ(window["children"][0]["help"], "");
    EXPECT_EQ(window["children"][1]["text"], "");
    // Shortcut names are never looked up.
    EXPECT_EQ(window["children"][0]["shortcut"], "green");
}

} // namespace
