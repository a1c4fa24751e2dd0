// boxhost --repeat N: one process calls plugin_exec N times, each window driven by all the steps,
// and the first round that does not hold ends the run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "testplugins.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::connectPlugin;
using programtest::framePlugin;

namespace {

const char *const scriptPath = "/var/script/gprs_script.sh";
const char *const callLog = "/var/script.calls";

// The link script: logs each call, then runs body.
void writeCountingScript(const std::string &body)
{
    writeFile(callLog, "");
    writeScript(scriptPath,
                std::string("#!/bin/sh\necho \"$1\" >> ") + callLog + "\n" + body + "\n");
}

std::vector<std::string> calls()
{
    std::vector<std::string> lines;
    std::istringstream in(readFile(callLog).value_or(""));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(BoxhostRepeat, DrivesEveryRoundWithAllTheSteps)
{
    const auto got = runBoxhost({"--repeat", "3", "--step", "dump", "--step", "press down",
                                 "--step", "press green", framePlugin});
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.err, "");
    const auto dumps = got.jsonLines();
    ASSERT_EQ(dumps.size(), 3u) << got.out;
    // Each round opens a window of its own, as the first round saw it.
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_EQ(dumps[2], dumps[0]);
}

TEST(BoxhostRepeat, EachRoundStartsTheScriptAfreshAndKeepsNothingOfTheLast)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeCountingScript("echo \"call number $(wc -l < /var/script.calls)\"");
    const auto got = runBoxhost({"--repeat", "4", "--step", "wait-hidden abort", "--step", "dump",
                                 "--step", "press green", connect});
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(calls(), std::vector<std::string>(4, "start"));
    const auto dumps = got.jsonLines();
    ASSERT_EQ(dumps.size(), 4u) << got.out;
    for (int round = 0; round < 4; ++round)
        EXPECT_EQ(dumps[round]["children"][0]["text"],
                  "Status:\nconnecting.\ncall number " + std::to_string(round + 1) + "\n");
}

TEST(BoxhostRepeat, TheFirstRoundThatDoesNotHoldEndsTheRunAndIsNamed)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    // Only the first call prints what the wait looks for.
    writeCountingScript("[ \"$(wc -l < /var/script.calls)\" -eq 1 ] && echo 'first time only'\n"
                        "exit 0");
    const auto got = runBoxhost({"--repeat", "3", "--timeout", "0.5", "--step",
                                 "wait-text first time only", "--step", "press green", connect});
    EXPECT_EQ(got.status, 3) << got.err;
    EXPECT_NE(got.err.find("round 2 of 3: step 1 \"wait-text first time only\" timed out"),
              std::string::npos)
        << got.err;
    EXPECT_EQ(calls(), std::vector<std::string>(2, "start")) << "round 3 ran";
}

TEST(BoxhostRepeat, AWindowClosedBeforeItsLastStepEndsTheRunAtThatRound)
{
    const auto got = runBoxhost({"--repeat", "3", "--step", "dump", "--step", "press green",
                                 "--step", "dump", framePlugin});
    EXPECT_EQ(got.status, 3) << got.err;
    EXPECT_NE(got.err.find("round 1 of 3: the window closed before step 3 \"dump\""),
              std::string::npos)
        << got.err;
    EXPECT_EQ(got.jsonLines().size(), 1u) << "a later round ran: " << got.out;
}

TEST(BoxhostRepeat, APluginReturningNonZeroInEveryRoundStillRunsThemAllAndExitsOne)
{
    const auto got = runBoxhost(
        {"--repeat", "2", "--step", "dump", "--step", "press green", testPlugin("oddplugin")});
    EXPECT_EQ(got.status, 1) << got.err;
    EXPECT_EQ(got.jsonLines().size(), 2u) << got.out;
}

TEST(BoxhostRepeat, ReachesTheRunInsideTheSandbox)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    ScratchDir box;
    writeScript(box / "script/gprs_script.sh",
                "#!/bin/sh\necho \"$1\" >> /var/script.calls\necho 'link script ran'\n");
    const auto got = runBoxhost({"--var", box.path(), "--repeat", "2", "--step",
                                 "wait-hidden abort", "--step", "press green", connect});
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(readFile(box / "script.calls"), "start\nstart\n");
}

} // namespace

namespace {

// A daemon that a round's script started, in a session of its own, keeps the window's output
// pipe: once that window is gone the host must go on reading the pipe, or the daemon dies of
// SIGPIPE at its next line. Round 1 starts it; round 2 notes how far it had got. The daemon
// writes each count aside and renames it into place, so that a reader at any moment finds a
// whole number, never a file truncated for the next one.
TEST(BoxhostRepeat, ADaemonLeftByTheFirstRoundWritesOnThroughTheNext)
{
    const std::string connect = connectPlugin();
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeScript(scriptPath,
                "#!/bin/sh\n"
                "[ \"$1\" = start ] || exit 0\n"
                "if [ -e /var/daemon.pid ]; then cat /var/daemon.ticks > /var/round2.ticks; else\n"
                "  setsid sh -c 'echo $$ > /var/daemon.pid; i=0\n"
                "    while :; do i=$((i+1)); echo \"daemon tick $i\"\n"
                "    echo $i > /var/daemon.ticks.new; mv /var/daemon.ticks.new /var/daemon.ticks\n"
                "    sleep 0.05; done' &\n"
                "  while [ ! -e /var/daemon.ticks ]; do sleep 0.01; done\n"
                "fi\n"
                "echo 'the link is up'\n");
    const auto got = runBoxhost({"--repeat", "2", "--step", "wait-hidden abort", "--step",
                                 "sleep 500", "--step", "press green", connect});
    const int daemon = std::atoi(readFile("/var/daemon.pid").value_or("0").c_str());
    const int atRound2 = std::atoi(readFile("/var/round2.ticks").value_or("0").c_str());
    const int atEnd = std::atoi(readFile("/var/daemon.ticks").value_or("0").c_str());
    if (daemon > 0)
        ::kill(daemon, SIGKILL);
    EXPECT_EQ(got.status, 0) << got.err;
    ASSERT_GT(atRound2, 0) << "round 2 did not see the daemon";
    EXPECT_GE(atEnd, atRound2 + 3) << "the daemon stopped writing after round 1";
}

} // namespace
