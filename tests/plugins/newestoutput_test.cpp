// The status text of the connect and disconnect windows keeps only the newest part of what a
// script prints: outputs around the bound, with the text compared to what the whole output
// would have made of it, and a script that never stops printing, in the boxhost program.
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "econsoleappcontainer.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "windowparts.h"

using namespace testsupport;
using namespace plugintest;

namespace {

// The most of its text a window keeps.
constexpr std::size_t kept = 64 * 1024;

const Gate released{"/var/gate"};

// A window as these tests drive it: how it runs the link script, the step it has ended by, and
// the text it would show if it kept all it was given.
struct WindowKind {
    const char *name;
    const char *plugin;
    bool stops; // runs the script with "stop" rather than "start"
    const char *endedStep;
    const char *opening; // the text once the script runs
    void (*append)(std::string &text, const std::string &chunk);
};

void connectAppend(std::string &text, const std::string &chunk)
{
    if (chunk.size() > 5)
        text += "\n" + chunk;
}

void disconnectAppend(std::string &text, const std::string &chunk)
{
    if (chunk.size() <= 10)
        return;
    std::string trimmed = chunk;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    text += trimmed + "\n";
}

void PrintTo(const WindowKind &window, std::ostream *os)
{
    *os << window.name;
}

const WindowKind connectWindow{"connect",           "gprs_connect",         false,
                               "wait-hidden abort", "Status:\nconnecting.", connectAppend};
const WindowKind disconnectWindow{"disconnect",       "gprs_disconnect",          true,
                                  "wait-shown close", "Status:\ndisconnect...\n", disconnectAppend};

// What the window should show of all: as many whole lines from its end as fit in the bound, or,
// when not even the last line fits, the bound's worth of its end.
std::string newestLines(const std::string &all)
{
    if (all.size() <= kept)
        return all;
    std::size_t start = all.size();
    while (start > 0) {
        // The line before start begins after the line break before its own last byte.
        const std::size_t previousEnd = start >= 2 ? all.rfind('\n', start - 2) : std::string::npos;
        const std::size_t previous = previousEnd == std::string::npos ? 0 : previousEnd + 1;
        if (all.size() - previous > kept)
            break;
        start = previous;
    }
    return start == all.size() ? all.substr(all.size() - kept) : all.substr(start);
}

// Returns size bytes of numbered lines of lineLength bytes each (the last one may be shorter),
// each ending in a line feed.
std::string lines(std::size_t size, std::size_t lineLength)
{
    std::string out;
    for (int i = 0; out.size() < size; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(lineLength - 1, 'x');
        out += line + "\n";
    }
    out.resize(size);
    out.back() = '\n';
    return out;
}

// Holds the host's loop (the caller runs on it) until the pipe from fd holds want bytes, at most
// two seconds: the host then reads the output in chunks as large as it reads at all, and a line
// longer than the bound can reach the window in one piece.
void letThePipeFill(int fd, std::size_t want)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int queued = 0;
    while (ioctl(fd, FIONREAD, &queued) == 0 && static_cast<std::size_t>(queued) < want &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct OutputCase {
    std::string name;
    WindowKind window;
    std::string output; // what the script prints
    bool cut;           // the window's text cannot hold all of it
};

class NewestOutput : public testing::TestWithParam<OutputCase> {};

// After every chunk, not only the last: a text cut wrongly once can look right again later.
TEST_P(NewestOutput, EndsAsTheWholeTextWouldAfterEveryChunk)
{
    const auto &c = GetParam();
    writeFile("/var/output", c.output);
    const std::string body = released.waitText() + "\ncat /var/output";
    c.window.stops ? writeLinkScript("", body) : writeLinkScript(body);

    std::string delivered;
    std::string all = c.window.opening;
    int chunks = 0;
    int firstWrong = -1;
    std::string wrongText;
    std::string wrongExpected;
    sigc::connection recorder;
    const auto run =
        runPlugin(builtPlugin(c.window.plugin),
                  {act("record and go",
                       [&](eWidget &window) {
                           eConsoleAppContainer *app = windowContainer();
                           // Connected after the window's own slot: the window has taken the chunk
                           // in.
                           recorder = app->signalDataAvail().connect([&](const eString &chunk) {
                               delivered += chunk;
                               c.window.append(all, chunk);
                               const std::string text = statusText(window);
                               if (firstWrong < 0 && text != newestLines(all)) {
                                   firstWrong = chunks;
                                   wrongText = text;
                                   wrongExpected = newestLines(all);
                               }
                               ++chunks;
                           });
                           released.release();
                           letThePipeFill(app->getFd(1), std::min(c.output.size(), kept));
                       }),
                   c.window.endedStep, "press green"});
    recorder.disconnect();
    ASSERT_TRUE(run.complete) << run.problem;
    ASSERT_TRUE(delivered == c.output)
        << "the host delivered " << delivered.size() << " of " << c.output.size() << " bytes";
    EXPECT_EQ(all.size() > kept, c.cut) << "the case does not test what it says";
    EXPECT_EQ(firstWrong, -1) << "after chunk " << firstWrong << " of " << chunks
                              << " the text has " << wrongText.size() << " bytes, not "
                              << wrongExpected.size() << "; it begins with \""
                              << wrongText.substr(0, 40) << "\", not \""
                              << wrongExpected.substr(0, 40) << "\"";
}

std::vector<OutputCase> outputCases()
{
    std::vector<OutputCase> cases;
    for (const WindowKind &window : {connectWindow, disconnectWindow}) {
        auto add = [&](const char *what, std::string output, bool cut) {
            cases.push_back({std::string(window.name) + what, window, std::move(output), cut});
        };
        // The whole text stays, "Status:" heading it.
        add("JustUnderTheBound", lines(kept - 200, 60), false);
        // The oldest lines go, "Status:" first.
        add("JustOverTheBound", lines(kept + 10, 60), true);
        add("OneLineLongerThanTheBound", lines(kept + 100, kept + 100), true);
        add("LinesNearlyAsLongAsTheBound", lines(3 * 60'000, 60'000), true);
        // Megabytes in many chunks: only the newest stay.
        add("ManyShortLines", lines(4'000'000, 37), true);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Bounded, NewestOutput, testing::ValuesIn(outputCases()), CaseName());

// How long the flood goes on before the host is looked at: long enough that an unbounded text
// would have grown by well over a hundred megabytes.
constexpr int floodSeconds = 10;
// Far above what a window's text of 64 KiB and its copies take, far below what ten seconds of
// a text that keeps everything would.
constexpr long floodAllowanceKiB = 4096;

// Shell text that adds VmHWM and VmRSS of the boxhost process it runs under, found among its
// ancestors, to /var/log/host.memory.
const char *const lookAtTheHost = R"sh(b=$$
while [ "$b" -gt 1 ] && [ "$(cat /proc/$b/comm)" != boxhost ]; do
    b=$(sed 's/.*) //' /proc/$b/stat | cut -d' ' -f2)
done
mkdir -p /var/log
grep -E '^Vm(HWM|RSS):' /proc/$b/status >> /var/log/host.memory)sh";

struct HostMemory {
    ProcessResult got;
    long peakKiB = 0;
    long residentKiB = 0;
    std::string text; // the window's status text, dumped once the host was looked at
};

// Runs window in the boxhost program, its script printing without a pause (flood) or once, and
// looks at the host after floodSeconds, while the flood goes on.
HostMemory runLookedAt(const WindowKind &window, bool flood)
{
    ScratchDir box;
    std::string body = "echo 'the script runs'\n";
    if (flood)
        body += "yes 'flooding the window with output' &\n";
    body += "sleep " + std::to_string(floodSeconds) + "\n" + lookAtTheHost + "\n";
    if (flood)
        body += "{ kill $!; wait $!; } 2>/dev/null\n"; // the shell would report the kill
    body += "echo 'looked at the host'";
    window.stops ? writeLinkScript("", body, box.path()) : writeLinkScript(body, "", box.path());

    HostMemory seen;
    seen.got = runBoxhost({"--var", box.path(), "--timeout", "30", "--step",
                           "wait-text looked at the host", "--step", window.endedStep, "--step",
                           "dump", "--step", "press green", builtPlugin(window.plugin)},
                          50);
    std::istringstream in(readFile(box / "log/host.memory").value_or(""));
    std::string field;
    long kiB = 0;
    while (in >> field >> kiB >> std::ws && in.ignore(8, '\n'))
        (field == "VmHWM:" ? seen.peakKiB : seen.residentKiB) = kiB;
    const auto dumps = seen.got.jsonLines();
    if (!dumps.empty())
        seen.text = dumps[0]["children"][0]["text"].get<std::string>();
    return seen;
}

class NewestOutputFlood : public testing::TestWithParam<WindowKind> {};

TEST_P(NewestOutputFlood, LeavesTheHostsMemoryAsAQuietScriptDoes)
{
    const WindowKind &window = GetParam();
    auto quietRun = std::async(std::launch::async, [&] { return runLookedAt(window, false); });
    auto floodRun = std::async(std::launch::async, [&] { return runLookedAt(window, true); });
    const HostMemory quiet = quietRun.get();
    const HostMemory flood = floodRun.get();

    for (const HostMemory *run : {&quiet, &flood}) {
        ASSERT_EQ(run->got.status, 0) << run->got.err;
        ASSERT_GT(run->peakKiB, 0) << "the host was not looked at";
        ASSERT_GT(run->residentKiB, 0) << "the host was not looked at";
    }
    // The window went on taking the flood in and answered the steps and the close key.
    EXPECT_LE(flood.text.size(), kept);
    EXPECT_NE(flood.text.find("flooding the window with output\n"), std::string::npos);
    EXPECT_EQ(flood.text.substr(flood.text.size() - 19), "looked at the host\n");
    GTEST_LOG_(INFO) << "peak " << quiet.peakKiB << " KiB quiet, " << flood.peakKiB
                     << " KiB flooded; resident " << quiet.residentKiB << " KiB quiet, "
                     << flood.residentKiB << " KiB flooded";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory aside to catch late uses, so a process that allocates
    // and frees without end grows by design.
    GTEST_LOG_(INFO) << "memory not compared under the address sanitizer";
#else
    EXPECT_LE(flood.peakKiB - quiet.peakKiB, floodAllowanceKiB);
    EXPECT_LE(flood.residentKiB - quiet.residentKiB, floodAllowanceKiB);
#endif
}

INSTANTIATE_TEST_SUITE_P(Boxhost, NewestOutputFlood,
                         testing::Values(connectWindow, disconnectWindow), CaseName());

} // namespace
