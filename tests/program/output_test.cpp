// Standard output of a headless run carries the dump lines and nothing else, and ends when
// boxhost does: what the plugin's own processes print (through system(), in the background)
// goes to standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "boxhostchild.h"
#include "eventually.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::BoxhostChild;
using programtest::pidIn;
using testsupport::eventually;

namespace {

std::string plugin(const std::string &name)
{
    const std::string path = builtPlugin(name);
    return readFile(path) ? path : std::string();
}

// What fd gives until end-of-file, or nothing when that does not come within boundMs.
std::optional<std::string> readToEnd(int fd, int boundMs)
{
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd ready = {fd, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) != 1)
            return std::nullopt;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// The abort's stop script runs through system(); what it prints, without a line feed even,
// must not end up inside the dump lines.
TEST(StandardOutput, HoldsOnlyTheDumpsWhateverTheStopScriptPrints)
{
    const std::string connect = plugin("gprs_connect");
    if (connect.empty())
        GTEST_SKIP() << "no connect plugin in this build";
    writeScript(
        "/var/script/gprs_script.sh",
        "#!/bin/sh\n"
        "if [ \"$1\" = stop ]; then printf 'pppd stopped'; printf 'no route' >&2; exit 0; fi\n"
        "echo started\nexec sleep 60\n");
    const auto got = runBoxhost({"--step", "wait-text started", "--step", "dump", "--step",
                                 "press red", "--step", "dump", "--step", "press green", connect});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.jsonLines().size(), 2u) << got.out;
    ASSERT_FALSE(got.out.empty());
    EXPECT_EQ(got.out.back(), '\n');
    EXPECT_NE(got.err.find("pppd stopped"), std::string::npos) << got.err;
    EXPECT_NE(got.err.find("no route"), std::string::npos) << got.err;
}

TEST(StandardOutput, ADumpThatCannotBeWrittenFailsTheRun)
{
    const std::function<void()> breakages[] = {
        [] { ::close(STDOUT_FILENO); },
        [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); },
    };
    for (const auto &breakOutput : breakages) {
        BoxhostChild run({"--step", "dump", "--step", "press green", testPlugin("frameplugin")},
                         BoxhostChild::Output::toFile, breakOutput);
        EXPECT_EQ(run.exitStatus(), 3) << run.err();
        EXPECT_NE(run.err().find("\"dump\" failed: cannot write to standard output"),
                  std::string::npos)
            << run.err();
    }
}

// boxhost ... gprs_demand.so | cat: the demand script the shell put in the background must not
// keep the reader of the dumps waiting.
TEST(StandardOutput, EndsWhenBoxhostExitsThoughTheBackgroundScriptRunsOn)
{
    const std::string demand = plugin("gprs_demand");
    if (demand.empty())
        GTEST_SKIP() << "no demand plugin in this build";
    writeScript("/var/script/gprsdemand_script.sh",
                "#!/bin/sh\necho $$ > /var/demand.pid\necho \"demand $1\"\nexec sleep 60\n");
    BoxhostChild run({"--step", "dump", "--step", "press green", demand},
                     BoxhostChild::Output::toPipe);
    const auto out = readToEnd(run.outFd(), 10000);
    EXPECT_EQ(run.exitStatus(), 0) << run.err();
    ASSERT_TRUE(out.has_value()) << "standard output did not end";
    EXPECT_EQ(out->find('\n'), out->size() - 1) << "one dump line: " << *out;
    // The shell lets the script go as the window closes: it may start after boxhost has ended.
    EXPECT_TRUE(eventually([] { return pidIn("/var/demand.pid") > 0; }, 10000));
    const int script = pidIn("/var/demand.pid");
    EXPECT_TRUE(script > 0 && processRuns(script)) << "the background script should run on";
    if (script > 0)
        ::kill(script, SIGKILL);
}

} // namespace
