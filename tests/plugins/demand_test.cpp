// The dial-on-demand window with a real marker and a real demand script in the private /var:
// the box follows the marker at opening, the marker follows the box at closing, and the script
// follows what is really stored, in the background.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "casename.h"
#include "echeckbox.h"
#include "eventually.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "windowparts.h"
#include "withoutdacoverride.h"

using namespace testsupport;
using namespace plugintest;

namespace {

const std::string demandPlugin = builtPlugin("gprs_demand");

bool markerThere()
{
    std::error_code ec;
    return std::filesystem::exists(demandMarkerPath, ec);
}

// The script runs in the background, so its call may come after the window is gone.
std::vector<std::string> demandCallsOnceMade()
{
    eventually([] { return !demandScriptCalls().empty(); });
    return demandScriptCalls();
}

TEST(DemandWindow, OpensWithItsWidgetsInPlace)
{
    writeDemandScript();
    const auto run = runPlugin(demandPlugin, {"dump",
                                              act("look",
                                                  [](eWidget &window) {
                                                      const eCheckbox *box = checkboxOf(window);
                                                      ASSERT_TRUE(box);
                                                      EXPECT_EQ(box->getDecoName(), "eCheckBox");
                                                      EXPECT_FALSE(box->isDecoLoaded());
                                                      EXPECT_FALSE(box->isSwapped());
                                                  }),
                                              "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    const auto &window = run.dumps.at(0);
    EXPECT_EQ(window["text"], "GPRS Demand " GPRSLINK_PUBLISHER);
    EXPECT_EQ(window["x"], 100);
    EXPECT_EQ(window["width"], 500);
    EXPECT_EQ(window["height"], 350);

    // The box comes first, so it has the focus and the bar shows its help.
    expectParts(
        window["children"],
        {
            {"eCheckbox", "Enable demand GPRS", "enable/disable demand gprs ppp session", "", 10,
             20, 250, 40},
            {"eButton", "close", "close window", "green", 10, 270, 125, 40},
            {"eStatusBar", "enable/disable demand gprs ppp session", "", "", 0, 320, 500, 30},
        });
    const auto &children = window["children"];
    EXPECT_EQ(children[0]["focused"], true);
    // Closed unchanged: the script is stopped, in the background; it must have run before the
    // next test lays out its /var.
    EXPECT_EQ(demandCallsOnceMade(), std::vector<std::string>{"stop"});
}

struct ToggleCase {
    const char *name;
    bool markerBefore;
    bool toggle;        // "ok" on the focused box before closing
    bool openedChecked; // what the box showed at opening
    bool markerAfter;
    const char *call; // what the demand script was asked to do
};

class DemandToggle : public testing::TestWithParam<ToggleCase> {};

TEST_P(DemandToggle, StoresTheBoxAndAppliesIt)
{
    const auto &c = GetParam();
    writeDemandScript();
    std::filesystem::create_directories("/var/etc");
    if (c.markerBefore) {
        writeFile(demandMarkerPath, "");
        // Well in the past, so that a renewed time stamp shows.
        const utimbuf longAgo{1000000000, 1000000000};
        ASSERT_EQ(::utime(demandMarkerPath, &longAgo), 0);
    }
    std::vector<StepItem> steps = {"dump"};
    if (c.toggle)
        steps.emplace_back("press ok");
    steps.emplace_back("press green");
    testing::internal::CaptureStderr();
    const auto run = runPlugin(demandPlugin, steps);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "touch or rm complained";
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    EXPECT_EQ(run.dumps.at(0)["children"][0]["checked"], c.openedChecked);
    EXPECT_EQ(markerThere(), c.markerAfter);
    EXPECT_EQ(demandCallsOnceMade(), std::vector<std::string>{c.call});
    if (c.markerAfter) {
        struct stat st {};
        ASSERT_EQ(::stat(demandMarkerPath, &st), 0);
        EXPECT_GT(st.st_mtime, 1000000000) << "the marker was not renewed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Demand, DemandToggle,
    testing::Values(ToggleCase{"absentUnchanged", false, false, false, false, "stop"},
                    ToggleCase{"presentUnchanged", true, false, true, true, "start"},
                    ToggleCase{"absentSwitchedOn", false, true, false, true, "start"},
                    ToggleCase{"presentSwitchedOff", true, true, true, false, "stop"}),
    CaseName());

struct StorageCase {
    const char *name;
    const char *setUp; // shell text that prepares /var
    bool openedChecked;
    const char *call;
};

class DemandStorageFails : public testing::TestWithParam<StorageCase> {};

// The box is toggled and the window closed; the marker cannot follow, and the script follows
// the marker, not the box.
TEST_P(DemandStorageFails, TheScriptFollowsWhatIsStored)
{
    const auto &c = GetParam();
    writeDemandScript();
    ASSERT_EQ(std::system(c.setUp), 0);
    const auto run = runPlugin(demandPlugin, {"dump", "press ok", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.dumps.at(0)["children"][0]["checked"], c.openedChecked);
    EXPECT_EQ(demandCallsOnceMade(), std::vector<std::string>{c.call});
}

INSTANTIATE_TEST_SUITE_P(
    Demand, DemandStorageFails,
    testing::Values(StorageCase{"etcMissing", "rm -rf /var/etc", false, "stop"},
                    StorageCase{"etcIsAFile", "rm -rf /var/etc && touch /var/etc", false, "stop"},
                    // rm -f cannot remove a directory; a directory is readable.
                    StorageCase{"markerCannotBeRemoved", "mkdir -p /var/etc/.demandppp", true,
                                "start"}),
    CaseName());

struct PermissionCase {
    const char *name;
    const char *setUp;
    bool toggle;
    const char *call;
};

class DemandPermissions : public testing::TestWithParam<PermissionCase> {};

// Run in a child that file permissions bind: the child's verdict is its exit code.
TEST_P(DemandPermissions, AreHonouredAsForAnyUser)
{
    const auto &c = GetParam();
    writeDemandScript();
    ASSERT_EQ(std::system(c.setUp), 0);
    enum Verdict { opensUnchecked = 0, opensChecked = 1, runIncomplete = 2 };
    const auto outcome = runWithoutDacOverride([&] {
        std::vector<StepItem> steps = {"dump"};
        if (c.toggle)
            steps.emplace_back("press ok");
        steps.emplace_back("press green");
        const auto run = runPlugin(demandPlugin, steps);
        if (!run.complete || run.dumps.empty())
            return int(runIncomplete);
        return run.dumps[0]["children"][0]["checked"] == true ? int(opensChecked)
                                                              : int(opensUnchecked);
    });
    if (!outcome.ran)
        GTEST_SKIP() << outcome.problem;
    EXPECT_EQ(outcome.exitCode, opensUnchecked);
    EXPECT_EQ(demandCallsOnceMade(), std::vector<std::string>{c.call});
}

INSTANTIATE_TEST_SUITE_P(
    Demand, DemandPermissions,
    testing::Values(
        // Present but unreadable means off; closing unchanged removes it.
        PermissionCase{"markerNotReadable",
                       "mkdir -p /var/etc && touch /var/etc/.demandppp && chmod 000 "
                       "/var/etc/.demandppp",
                       false, "stop"},
        // Switched on, but the marker cannot be created: the script is stopped.
        PermissionCase{"etcReadOnly", "mkdir -p /var/etc && chmod 555 /var/etc", true, "stop"}),
    CaseName());

TEST(DemandScript, RunsInTheBackgroundAndToItsEnd)
{
    const Gate released{"/var/gate"};
    writeDemandScript(released.waitText() + "\necho \"$1 finished\" > /var/finished");
    writeFile(demandMarkerPath, "");
    const auto run = runPlugin(demandPlugin, {"press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    // The window is gone while the script still waits.
    EXPECT_EQ(demandCallsOnceMade(), std::vector<std::string>{"start"});
    EXPECT_FALSE(readFile("/var/finished")) << "the window waited for the script";
    released.release();
    EXPECT_TRUE(eventually([] { return readFile("/var/finished") == "start finished\n"; }));
}

} // namespace
