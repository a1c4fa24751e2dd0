// What a window's script leaves in its process group when it ends by itself (a job it put in the
// background) goes with the window: when the viewer closes it, and when boxhost is ended from
// outside. boxhost killed outright can end nothing itself; the shell of a command that still runs
// then hears of it from the kernel.
#include <gtest/gtest.h>

#include <signal.h>

#include "boxhostchild.h"
#include "eventually.h"
#include "processtable.h"
#include "testsupport.h"

using namespace testsupport;
using plugintest::eventually;
using programtest::boxhostChild;
using programtest::pidIn;

namespace {

// How long boxhost may take to get its window's script going, however loaded the machine.
constexpr int startBoundMs = 30000;

std::string connectPlugin()
{
    const std::string path = builtPlugin("gprs_connect");
    return readFile(path) ? path : std::string();
}

struct leftoverCase {
    const char *name;
    int signum; // sent to boxhost; 0: the viewer closes the window
    int status;
};

class scriptThatEnded : public testing::TestWithParam<leftoverCase> {};

TEST_P(scriptThatEnded, takesWhatItLeftInItsGroupWithTheWindow)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    const leftoverCase &c = GetParam();
    writeScript("/var/script/gprs_script.sh", "#!/bin/sh\n"
                                              "[ \"$1\" = start ] || exit 0\n"
                                              "sleep 600 &\n"
                                              "echo $! > /var/left.pid\n"
                                              "echo started\n"
                                              "exit 0\n");
    std::vector<std::string> steps = {"--timeout", "60", "--step", "wait-text started"};
    if (c.signum)
        steps.insert(steps.end(), {"--step", "sleep 60000"});
    steps.insert(steps.end(), {"--step", "press green", connect});
    boxhostChild run(steps);
    ASSERT_TRUE(eventually([] { return pidIn("/var/left.pid") != 0; }, startBoundMs)) << run.err();
    const int left = pidIn("/var/left.pid");
    // A closed window may be gone already; one waiting for the signal still has it.
    if (c.signum) {
        ASSERT_TRUE(processRuns(left));
    }

    if (c.signum)
        ::kill(run.pid(), c.signum);
    EXPECT_EQ(run.exitStatus(), c.status) << run.err();
    EXPECT_FALSE(processRuns(left)) << "what the script left in its group outlived the window";
    if (processRuns(left))
        ::kill(left, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(boxhost, scriptThatEnded,
                         testing::Values(leftoverCase{"closed", 0, 0},
                                         leftoverCase{"sigterm", SIGTERM, 128 + SIGTERM},
                                         leftoverCase{"sighup", SIGHUP, 128 + SIGHUP}),
                         caseName());

// Killed outright, boxhost runs no code: the shell that leads the script's group is told by the
// kernel (SIGTERM), so that a command that traps it may end what it started.
TEST(scriptThatRuns, itsShellIsToldWhenBoxhostIsKilledOutright)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeScript("/var/script/gprs_script.sh", "#!/bin/sh\n"
                                              "[ \"$1\" = start ] || exit 0\n"
                                              "echo $$ > /var/script.pid\n"
                                              "echo started\n"
                                              "while :; do sleep 1; done\n");
    boxhostChild run({"--timeout", "60", "--step", "wait-text started", "--step", "sleep 60000",
                      "--step", "press green", connect});
    ASSERT_TRUE(eventually([] { return pidIn("/var/script.pid") != 0; }, startBoundMs))
        << run.err();
    const auto script = boxhost::readProcess(pidIn("/var/script.pid"));
    ASSERT_TRUE(script && script->alive());
    const int shell = script->group;

    ::kill(run.pid(), SIGKILL);
    EXPECT_EQ(run.exitStatus(), 128 + SIGKILL);
    EXPECT_TRUE(eventually([&] { return !processRuns(shell); })) << "the shell runs on";
    // What it runs cannot be reached once boxhost is gone: ended here.
    for (int pid : runningInGroup(shell))
        ::kill(pid, SIGKILL);
}

} // namespace
