// How a run of boxhost ends when something outside ends it: a signal to boxhost (or to its whole
// job, as Ctrl-C in a shell sends it), the reader of its standard output going away, with and
// without --var. Every process group the window's script runs is ended; what a script started to
// outlive the window stays.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include "boxhostchild.h"
#include "eventually.h"
#include "testplugins.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::BoxhostChild;
using programtest::connectPlugin;
using programtest::pidIn;
using testsupport::eventually;

namespace {

// The connect script: records its pid, starts a daemon (its own session, like a link daemon)
// that records its own, says it started, then runs until it is ended.
const char *const linkScript = "#!/bin/sh\n"
                               "[ \"$1\" = start ] || exit 0\n"
                               "echo $$ > /var/script.pid\n"
                               "setsid sh -c 'echo $$ > /var/daemon.pid; exec sleep 60' "
                               "</dev/null >/dev/null 2>&1 &\n"
                               "echo started\n"
                               "while :; do sleep 1; done\n";

// How long boxhost may take to get its window's script going, however loaded the machine.
constexpr int startBoundMs = 30000;

// Ends a process the test left running; never anything else.
void endLeftover(int pid)
{
    if (pid > 0)
        ::kill(pid, SIGKILL);
}

// Whether the process group led by pid still has a process that runs.
bool groupRuns(int pid)
{
    return !runningInGroup(pid).empty();
}

struct SignalCase {
    const char *name;
    int signum;
    bool toTheJob; // to boxhost's whole process group, as Ctrl-C in a shell
    bool withVar;
    int status;
    const char *says;
};

class EndedFromOutside : public testing::TestWithParam<SignalCase> {};

TEST_P(EndedFromOutside, EndsTheScriptsGroupSaysWhyAndLeavesTheDaemon)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    const SignalCase &c = GetParam();
    ScratchDir box;
    const std::string var = c.withVar ? box.path() : "/var";
    writeScript(var + "/script/gprs_script.sh", linkScript);
    std::vector<std::string> args = {"--timeout", "60",          "--step", "wait-text started",
                                     "--step",    "sleep 60000", "--step", "press green",
                                     connect};
    if (c.withVar)
        args.insert(args.begin(), {"--var", box.path()});

    BoxhostChild run(args);
    ASSERT_TRUE(eventually([&] { return pidIn(var + "/daemon.pid") && pidIn(var + "/script.pid"); },
                           startBoundMs))
        << run.err();
    const int script = pidIn(var + "/script.pid");
    const int daemon = pidIn(var + "/daemon.pid");
    // The window has seen the script start: the run is in its long sleep.
    ASSERT_TRUE(eventually([&] { return processRuns(script); }));

    ASSERT_GT(run.pid(), 0);
    ::kill(c.toTheJob ? -run.pid() : run.pid(), c.signum);
    EXPECT_EQ(run.exitStatus(), c.status) << run.err();
    EXPECT_NE(run.err().find(c.says), std::string::npos) << run.err();
    EXPECT_FALSE(groupRuns(script)) << "the script's group still runs";
    EXPECT_TRUE(processRuns(daemon)) << "the daemon the script started was ended";
    endLeftover(daemon);
}

INSTANTIATE_TEST_SUITE_P(
    Boxhost, EndedFromOutside,
    testing::Values(
        SignalCase{"ctrlCInTheShell", SIGINT, true, false, 130, "boxhost: ended by SIGINT\n"},
        SignalCase{"sigterm", SIGTERM, false, false, 143, "boxhost: ended by SIGTERM\n"},
        SignalCase{"sighup", SIGHUP, false, false, 129, "boxhost: ended by SIGHUP\n"},
        SignalCase{"sigquit", SIGQUIT, false, false, 131, "boxhost: ended by SIGQUIT\n"},
        SignalCase{"sigusr1", SIGUSR1, false, false, 138, "boxhost: ended by SIGUSR1\n"},
        SignalCase{"ctrlCWithVar", SIGINT, true, true, 130, "boxhost: ended by SIGINT\n"},
        SignalCase{"sigtermWithVar", SIGTERM, false, true, 143, "boxhost: ended by SIGTERM\n"},
        SignalCase{"sighupWithVar", SIGHUP, false, true, 129, "boxhost: ended by SIGHUP\n"}),
    CaseName());

// boxhost ... --step dump | head -c 20: once the reader has gone, so does the run.
TEST(EndedFromOutside, AReaderOfTheDumpsThatGoesAwayEndsTheRun)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeScript("/var/script/gprs_script.sh", linkScript);
    BoxhostChild run({"--timeout", "60", "--step", "wait-text started", "--step", "dump", "--step",
                      "sleep 60000", "--step", "press green", connect},
                     BoxhostChild::Output::toPipe);
    ASSERT_TRUE(eventually([&] { return pidIn("/var/daemon.pid") && pidIn("/var/script.pid"); },
                           startBoundMs))
        << run.err();
    const int script = pidIn("/var/script.pid");
    char head[20];
    ASSERT_GT(::read(run.outFd(), head, sizeof head), 0) << run.err();
    run.closeOut();
    EXPECT_EQ(run.exitStatus(), 141) << run.err();
    EXPECT_NE(run.err().find("boxhost: ended: standard output was closed\n"), std::string::npos)
        << run.err();
    EXPECT_FALSE(groupRuns(script));
    endLeftover(pidIn("/var/daemon.pid"));
}

// The demand window leaves its script in the background. Killing a later command must spare it.
TEST(EndedFromOutside, AScriptThatAnEarlierCommandLeftInTheBackgroundStays)
{
    writeScript("/var/background.sh", "#!/bin/sh\necho $$ > /var/background.pid\nexec sleep 60\n");
    const ScopedEnv commands("ODDPLUGIN_SYSTEM",
                             "/var/background.sh &\necho $$ > /var/hung.pid; exec sleep 60");
    BoxhostChild run({"--timeout", "60", "--step", "wait-text never", testPlugin("oddplugin")});
    ASSERT_TRUE(eventually([] { return pidIn("/var/background.pid") && pidIn("/var/hung.pid"); },
                           startBoundMs))
        << run.err();
    const int background = pidIn("/var/background.pid");

    ::kill(run.pid(), SIGTERM);
    EXPECT_EQ(run.exitStatus(), 143) << run.err();
    EXPECT_FALSE(processRuns(pidIn("/var/hung.pid")));
    EXPECT_TRUE(processRuns(background));
    endLeftover(background);
}

} // namespace

namespace {

// A stop script that holds the plugin: the abort runs it with system(), which holds the main
// loop until it returns.
struct StopCase {
    const char *name;
    const char *stopBody; // what the stop script does after recording its pid
};

// The connect script: at start it records its pid, says it started and runs until it is ended;
// at stop it records its pid and does stopBody.
void writeStoppingScript(const std::string &stopBody)
{
    writeScript("/var/script/gprs_script.sh",
                "#!/bin/sh\n"
                "if [ \"$1\" = stop ]; then "
                "cut -d' ' -f5 /proc/$$/stat > /var/stop.group; echo $$ > /var/stop.pid; " +
                    stopBody +
                    "; fi\n"
                    "echo $$ > /var/script.pid\necho started\nwhile :; do sleep 1; done\n");
}

class BlockedByThePlugin : public testing::TestWithParam<StopCase> {};

TEST_P(BlockedByThePlugin, TheTimeoutStillEndsTheRunAndWhatThePluginStarted)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeStoppingScript(GetParam().stopBody);
    const auto got = runBoxhost({"--timeout", "1", "--step", "wait-text started", "--step",
                                 "press red", "--step", "press green", connect});
    EXPECT_EQ(got.status, 3) << got.err;
    EXPECT_NE(got.err.find("boxhost: step 2 \"press red\" timed out after 1 s\n"),
              std::string::npos)
        << got.err;
    const int stop = pidIn("/var/stop.pid");
    ASSERT_GT(stop, 0) << "the stop script never ran";
    EXPECT_FALSE(processRuns(stop)) << "the blocked stop script runs on";
    EXPECT_FALSE(groupRuns(pidIn("/var/stop.group"))) << "a job of the stop script runs on";
    EXPECT_NE(got.err.find("\"started\""), std::string::npos) << "no window text in: " << got.err;
    EXPECT_FALSE(groupRuns(pidIn("/var/script.pid")));
}

INSTANTIATE_TEST_SUITE_P(Boxhost, BlockedByThePlugin,
                         testing::Values(StopCase{"stopScriptThatSleeps", "sleep 600"},
                                         StopCase{"stopScriptThatNeverEnds",
                                                  "while :; do sleep 1; done"},
                                         StopCase{"stopScriptThatIgnoresSigterm",
                                                  "trap '' TERM; while :; do sleep 1; done"},
                                         StopCase{"stopScriptWithAnOrphanedJobThatIgnoresSigterm",
                                                  "(trap '' TERM; sleep 600 &); sleep 600"}),
                         CaseName());

} // namespace

namespace {

// Ctrl-C in the shell must end the run at any time, even if the stop script ignores it.
class InterruptedWhileBlocked : public testing::TestWithParam<StopCase> {};

TEST_P(InterruptedWhileBlocked, CtrlCInTheShellEndsTheRun)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeStoppingScript(GetParam().stopBody);
    BoxhostChild run({"--timeout", "60", "--step", "wait-text started", "--step", "press red",
                      "--step", "press green", connect});
    ASSERT_TRUE(eventually([] { return pidIn("/var/stop.pid") != 0; }, startBoundMs)) << run.err();
    const int stop = pidIn("/var/stop.pid");

    ::kill(-run.pid(), SIGINT);
    EXPECT_EQ(run.exitStatus(), 130) << run.err();
    EXPECT_NE(run.err().find("boxhost: ended by SIGINT\n"), std::string::npos) << run.err();
    EXPECT_FALSE(processRuns(stop));
    EXPECT_FALSE(groupRuns(pidIn("/var/script.pid")));
}

INSTANTIATE_TEST_SUITE_P(Boxhost, InterruptedWhileBlocked,
                         testing::Values(StopCase{"stopScriptDiesOfIt", "sleep 600"},
                                         StopCase{"stopScriptIgnoresIt", "trap '' INT; sleep 600"}),
                         CaseName());

} // namespace
