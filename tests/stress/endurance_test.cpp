// Endurance: one boxhost process opens each plugin's window many times in a row (--repeat)
// against scripts that print and exit. What the process holds must not pile up from one window to
// the next: its memory, its descriptors and its threads stay where they were after the first few
// rounds. The process is looked at from inside each round, by the commands the window runs, at
// the same point every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "casename.h"
#include "testsupport.h"

using namespace testsupport;

namespace {

constexpr int rounds = 50;
// Allocators settle in the first rounds; the comparison starts after these.
constexpr int warmUpRounds = 5;
// Far above what a round's allocations wobble by (a few KiB), far below what a round's worth of
// leaked output (the script prints 64 KiB) or of pipe buffers would add over 45 rounds.
constexpr long memoryAllowanceKiB = 2048;

const char *const samplesPath = "/var/log/boxhost.samples";

// Appends one line about the boxhost process it runs under, found among its ancestors:
// resident KiB, peak resident KiB, threads, open descriptors.
const char *const samplerScript = R"sh(#!/bin/sh
b=$PPID
while [ -n "$b" ] && [ "$b" -gt 1 ]; do
    [ "$(cat /proc/$b/comm 2>/dev/null)" = boxhost ] && break
    b=$(sed 's/.*) //' /proc/$b/stat 2>/dev/null | cut -d' ' -f2)
done
[ -n "$b" ] && [ "$b" -gt 1 ] || exit 0
rss=$(awk '/^VmRSS:/ { print $2 }' /proc/$b/status)
hwm=$(awk '/^VmHWM:/ { print $2 }' /proc/$b/status)
threads=$(awk '/^Threads:/ { print $2 }' /proc/$b/status)
fds=$(ls /proc/$b/fd | wc -l)
echo "$rss $hwm $threads $fds" >> /var/log/boxhost.samples
)sh";

// What the link script does for either argument: look at boxhost, then print 64 KiB and exit.
const char *const printingBody = "/var/bin/sample-boxhost\n"
                                 "yes 'a line of what the script prints, to fill the window up' "
                                 "| head -c 65536\n";

struct Sample {
    long rssKiB = 0;
    long peakKiB = 0;
    int threads = 0;
    int fds = 0;
};

std::vector<Sample> samples()
{
    std::vector<Sample> all;
    std::istringstream in(readFile(samplesPath).value_or(""));
    for (Sample s; in >> s.rssKiB >> s.peakKiB >> s.threads >> s.fds;)
        all.push_back(s);
    return all;
}

void writeSampler()
{
    writeFile(samplesPath, "");
    writeScript("/var/bin/sample-boxhost", samplerScript);
}

void writeLinkScript()
{
    writeScript("/var/script/gprs_script.sh", std::string("#!/bin/sh\n") + printingBody);
}

// The demand window runs only touch or rm while it is open; stand-ins for them, first on the
// path, look at boxhost and hand over to the real commands.
void writeDemandStandIns()
{
    writeScript("/var/script/gprsdemand_script.sh", "#!/bin/sh\necho \"demand script: $1\"\n");
    for (const char *command : {"touch", "rm"})
        writeScript(std::string("/var/bin/") + command,
                    std::string("#!/bin/sh\n/var/bin/sample-boxhost\nPATH=${PATH#/var/bin:} "
                                "exec ") +
                        command + " \"$@\"\n");
    const char *path = std::getenv("PATH");
    setenv("PATH", ("/var/bin:" + std::string(path ? path : "/usr/bin:/bin")).c_str(), 1);
    std::filesystem::create_directories("/var/etc");
}

struct EnduranceCase {
    std::string name;
    const char *plugin;
    std::vector<std::string> steps;
    void (*prepare)();
};

class Endurance : public testing::TestWithParam<EnduranceCase> {};

TEST_P(Endurance, MemoryDescriptorsAndThreadsStayFlat)
{
    const auto &c = GetParam();
    const ScopedEnv path("PATH");
    writeSampler();
    c.prepare();
    std::vector<std::string> args = {"--repeat", std::to_string(rounds)};
    for (const auto &step : c.steps)
        args.insert(args.end(), {"--step", step});
    args.push_back(builtPlugin(c.plugin));

    const auto got = runBoxhost(args, 120);
    ASSERT_EQ(got.status, 0) << got.err;
    const auto seen = samples();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(rounds)) << "one look a round";

    const Sample &warm = seen[warmUpRounds - 1];
    const Sample &last = seen.back();
    // Every round at the same point holds the same descriptors and threads: not one more.
    EXPECT_EQ(last.fds, warm.fds) << "descriptors pile up";
    EXPECT_EQ(last.threads, warm.threads) << "threads pile up";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory aside to catch late uses, so resident memory grows by
    // design; its leak check at boxhost's exit (a failed exit status) stands in for this.
    GTEST_LOG_(INFO) << "memory not compared under the address sanitizer";
#else
    EXPECT_LE(last.rssKiB - warm.rssKiB, memoryAllowanceKiB)
        << "resident memory grew from " << warm.rssKiB << " KiB to " << last.rssKiB << " KiB";
    EXPECT_LE(last.peakKiB - warm.peakKiB, memoryAllowanceKiB)
        << "peak memory grew from " << warm.peakKiB << " KiB to " << last.peakKiB << " KiB";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Boxhost, Endurance,
    testing::Values(
        EnduranceCase{
            "connect", "gprs_connect", {"wait-hidden abort", "press green"}, writeLinkScript},
        EnduranceCase{
            "disconnect", "gprs_disconnect", {"wait-shown close", "press green"}, writeLinkScript},
        // The box flips every round, so touch and rm take turns.
        EnduranceCase{"demand", "gprs_demand", {"press ok", "press green"}, writeDemandStandIns}),
    CaseName());

} // namespace
