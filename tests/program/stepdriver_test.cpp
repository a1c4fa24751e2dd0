// The step driver in this process, through the frame plugin: when steps begin, that waits see
// changes as they come, and how a run that cannot go on ends.
#include <glibmm/main.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ebutton.h"
#include "modalscope.h"
#include "testplugins.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::framePlugin;

namespace {

eButton &closeButtonOf(eWidget &window)
{
    // The cast result is dereferenced without a test, so child 0 of the window must be an eButton,
    // as it is in the frame plugin's window.
    return *dynamic_cast<eButton *>(window.getChildren().at(0));
}

// Changes the tree from the main loop a little later, as a plugin's slot would.
void later(const std::function<void()> &change)
{
    // The slot runs once, 50 ms on, when the step that called later() has long returned. It holds
    // its own copy of change, but whatever change captured by reference must still exist then.
    Glib::signal_timeout().connect_once(change, 50);
}

TEST(StepDriver, StepsBeginInTheRunningLoopWithTheFirstFocusSet)
{
    // Shows that the callable ran at all; without it, the expectations inside would pass by never
    // being reached.
    bool looked = false;
    const auto run =
        runPlugin(framePlugin, {act("look",
                                    [&](eWidget &window) {
                                        looked = true;
                                        EXPECT_EQ(boxhost::innermostModalWindow(), &window);
                                        EXPECT_TRUE(closeButtonOf(window).hasFocus());
                                    }),
                                "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
    EXPECT_TRUE(looked);
}

TEST(StepDriver, ATextWaitSeesAChangeThatComesLater)
{
    const auto run = runPlugin(
        framePlugin,
        {act("retitle later",
             [](eWidget &window) {
                 later([&window] { closeButtonOf(window).setText("back\\slash\nnext line"); });
             }),
         "wait-text slash\\nnext", "wait-shown back\\\\slash\\nnext line", "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
}

TEST(StepDriver, WaitsSeeAWidgetHiddenOrDeletedLater)
{
    // The window starts with two children, the button at 0 and the status bar at 1, so deleting
    // at(1) leaves the size of 1 that the condition waits for. The button is hidden by the last
    // step, which closes through accept() instead of a key.
    const auto run = runPlugin(
        framePlugin,
        {act("hide later",
             [](eWidget &window) { later([&window] { closeButtonOf(window).hide(); }); }),
         "wait-hidden close",
         act("delete later",
             [](eWidget &window) { later([&window] { delete window.getChildren().at(1); }); }),
         until("status bar gone", [](eWidget &window) { return window.getChildren().size() == 1; }),
         act("close", [](eWidget &window) { window.accept(); })});
    EXPECT_TRUE(run.complete) << run.problem;
}

TEST(StepDriver, AConditionBeyondTheTreeIsAskedAgain)
{
    // The condition depends on a file and no widget changes, so the run completes only if the
    // driver asks again without a change in the tree to prompt it.
    const auto run = runPlugin(
        framePlugin,
        {act("write later", [](eWidget &) { later([] { writeFile("/var/flag", "up"); }); }),
         until("flag written", [](eWidget &) { return readFile("/var/flag").has_value(); }),
         "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
}

TEST(StepDriver, DumpsAreCollected)
{
    // Dumps are kept in step order: dumps[0] is the tree before "press down" and dumps[1] the tree
    // after it.
    const auto run = runPlugin(framePlugin, {"dump", "press down", "dump", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["class"], "eWindow");
    EXPECT_EQ(run.dumps[1]["children"][0]["focused"], true);
}

TEST(StepDriver, AStepTextThatIsNoStepThrowsAtOnce)
{
    // A malformed step comes out of runPlugin as an exception, while a step that fails during the
    // run is reported in run.problem.
    EXPECT_THROW(runPlugin(framePlugin, {"press purple"}), std::invalid_argument);
}

struct FailureCase {
    const char *name;
    std::vector<StepItem> steps;
    // Only a part of the message, looked for with find(), so a case may leave out the time limit.
    const char *problem;
};

class FailedRun : public testing::TestWithParam<FailureCase> {};

// The run ends with the window closed and the step named; the plugin still returns normally.
TEST_P(FailedRun, ClosesTheWindowAndNamesTheStep)
{
    RunOptions quick;
    // Two of the expected messages below quote this limit as "0.2 s", so change them together.
    quick.timeoutSeconds = 0.2;
    quick.widened = false;
    const auto run = runPlugin(framePlugin, GetParam().steps, quick);
    EXPECT_FALSE(run.complete);
    EXPECT_EQ(run.returned, 0);
    EXPECT_NE(run.problem.find(GetParam().problem), std::string::npos) << run.problem;
}

// Steps count from 1 and dumps count too, so the wait after "dump" is step 2. In
// windowClosesEarly, step 1 closes the window and step 2 can no longer begin.
INSTANTIATE_TEST_SUITE_P(
    Boxhost, FailedRun,
    testing::Values(
        FailureCase{"waitTimesOut",
                    {"dump", "wait-text nowhere"},
                    "step 2 \"wait-text nowhere\" timed out after 0.2 s"},
        FailureCase{"conditionTimesOut",
                    {until("never", [](eWidget &) { return false; })},
                    "step 1 \"never\" timed out"},
        FailureCase{"callableThrows",
                    {act("explode", [](eWidget &) { throw std::runtime_error("boom"); })},
                    "step 1 \"explode\" failed: boom"},
        FailureCase{"windowStaysOpen", {"dump"}, "did not close within 0.2 s"},
        FailureCase{"windowClosesEarly", {"press green", "dump"}, "before step 2 \"dump\""}),
    CaseName());

} // namespace
