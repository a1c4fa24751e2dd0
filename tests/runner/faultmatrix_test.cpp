// Children that misbehave in the ways the other runner tests do not cover: a flood of 100 MB, a
// child that closes its output early and runs on, a child killed from outside. Whatever the
// child does, the window's signals come in order (all output, then one exit), system() called
// from a handler keeps its own status, and once the child is gone no process of its group, no
// zombie and no descriptor is left.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "runnerfixture.h"

namespace {

// A line the flood repeats; every byte of the flood is checked against its place in the pattern.
const std::string floodLine = "0123456789 the quick brown fox jumps over the lazy dog\n";
constexpr std::size_t floodBytes = 100u * 1024 * 1024;

// Whether chunk is what the flood holds from offset on: compared with the line repeated often
// enough to cover any read.
bool continuesFlood(const eString &chunk, std::size_t offset)
{
    static const std::string pattern = [] {
        std::string lines;
        while (lines.size() < 256 * 1024)
            lines += floodLine;
        return lines + floodLine;
    }();
    const std::size_t lineSize = floodLine.size();
    for (std::size_t pos = 0; pos < chunk.size();) {
        const std::size_t at = (offset + pos) % lineSize;
        const std::size_t take = std::min(chunk.size() - pos, pattern.size() - at);
        if (std::memcmp(chunk.data() + pos, pattern.data() + at, take) != 0)
            return false;
        pos += take;
    }
    return true;
}

// Takes each chunk as it comes, keeping only what can be checked as it goes.
struct Watcher : sigc::trackable {
    void attach(eConsoleAppContainer &container)
    {
        container.signalDataAvail().connect(sigc::mem_fun(*this, &Watcher::data));
        container.signalAppClosed().connect(sigc::mem_fun(*this, &Watcher::closed));
    }
    void data(const eString &chunk)
    {
        if (exits > 0)
            ++chunksAfterExit;
        if (!systemStatus) {
            // A plugin blocks on system() from inside a handler (the connect window's abort).
            systemStatus = std::system("exit 7");
        }
        if (checkFlood) {
            floodIntact = floodIntact && continuesFlood(chunk, bytes);
        } else if (head.size() < 4096) {
            head += chunk;
        }
        bytes += chunk.size();
    }
    void closed(int waitStatus)
    {
        ++exits;
        status = waitStatus;
    }

    bool checkFlood = false;
    bool floodIntact = true;
    std::size_t bytes = 0;
    std::string head; // the first bytes, when not a flood
    std::optional<int> systemStatus;
    int exits = 0;
    int chunksAfterExit = 0;
    int status = -1;
};

enum class Ending {
    byItself,        // the child exits on its own
    byKill,          // kill(), then the exit report
    byDeletion,      // the container is deleted while the child runs
    byOutsideSignal, // someone else signals the child
};

struct FaultCase {
    const char *name;
    std::string command; // prints "ready" first, except the flood
    Ending end;
    bool closesOutput;    // the child closes stdout and stderr, then runs on
    int outsideSignal;    // for byOutsideSignal
    bool exitsWithStatus; // the report: an exit code (true) or a signal (false)
    int expected;         // that code or signal
};

std::string faultName(const FaultCase &c)
{
    return c.name;
}

const FaultCase faultCases[] = {
    {"writes 100 MB",
     "yes '" + floodLine.substr(0, floodLine.size() - 1) + "' | head -c " +
         std::to_string(floodBytes) + "; exit 6",
     Ending::byItself, false, 0, true, 6},
    {"closes its output early, then exits by itself",
     "echo ready; exec >&- 2>&-; sleep 0.3; exit 5", Ending::byItself, true, 0, true, 5},
    {"closes its output early and runs on, ended by kill()",
     "echo ready; exec >&- 2>&-; exec sleep 30", Ending::byKill, true, 0, false, SIGTERM},
    {"closes its output early, ignores TERM, ended by kill()",
     "trap '' TERM; echo ready; exec >&- 2>&-; sleep 30", Ending::byKill, true, 0, false, SIGKILL},
    {"closes its output early and runs on, deleted", "echo ready; exec >&- 2>&-; sleep 30",
     Ending::byDeletion, true, 0, false, 0},
    {"killed by SIGKILL from outside", "echo ready; exec sleep 30", Ending::byOutsideSignal, false,
     SIGKILL, false, SIGKILL},
    {"killed by SIGSEGV from outside", "echo ready; exec sleep 30", Ending::byOutsideSignal, false,
     SIGSEGV, false, SIGSEGV},
    {"killed from outside after closing its output", "echo ready; exec >&- 2>&-; exec sleep 30",
     Ending::byOutsideSignal, true, SIGHUP, false, SIGHUP},
};

} // namespace

using RunnerFaults = RunnerTest;

TEST_F(RunnerFaults, SignalsComeInOrderAndNothingIsLeftBehind)
{
    for (const FaultCase &c : faultCases) {
        SCOPED_TRACE(faultName(c));
        const std::set<int> before = openFds();
        Watcher seen;
        seen.checkFlood = c.end == Ending::byItself && !c.closesOutput;
        auto app = std::make_unique<eConsoleAppContainer>(c.command);
        seen.attach(*app);
        ASSERT_TRUE(app->running());
        const int pid = app->getPid();

        if (!seen.checkFlood) {
            ASSERT_TRUE(runUntil([&] { return seen.head.find("ready") != std::string::npos; }));
        }
        if (c.closesOutput) {
            // End of output is no exit: the child still runs and kill() still reaches it.
            ASSERT_TRUE(runUntil([&] { return app->getFd(1) < 0 && app->getFd(2) < 0; }));
            EXPECT_EQ(seen.exits, 0);
        }
        EXPECT_EQ(std::system("exit 3"), 3 << 8) << "outside a handler, the child alive";

        switch (c.end) {
        case Ending::byItself:
            break;
        case Ending::byKill:
            app->kill();
            break;
        case Ending::byDeletion:
            app.reset();
            break;
        case Ending::byOutsideSignal:
            ASSERT_EQ(::kill(pid, c.outsideSignal), 0);
            break;
        }

        if (app) {
            ASSERT_TRUE(runUntil([&] { return seen.exits > 0; }, 20000));
            // Once more round the loop: a second report, or output after it, would show now.
            ASSERT_TRUE(runUntil([&] { return app->getFd(1) < 0; }));
            EXPECT_EQ(seen.exits, 1);
            EXPECT_EQ(seen.chunksAfterExit, 0);
            if (c.exitsWithStatus) {
                ASSERT_TRUE(WIFEXITED(seen.status)) << seen.status;
                EXPECT_EQ(WEXITSTATUS(seen.status), c.expected);
            } else {
                ASSERT_TRUE(WIFSIGNALED(seen.status)) << seen.status;
                EXPECT_EQ(WTERMSIG(seen.status), c.expected);
            }
        } else {
            EXPECT_EQ(seen.exits, 0) << "a deleted container reported";
        }
        if (seen.checkFlood) {
            EXPECT_EQ(seen.bytes, floodBytes);
            EXPECT_TRUE(seen.floodIntact) << "a byte of the flood is lost or out of place";
        }
        ASSERT_TRUE(seen.systemStatus.has_value()) << "no chunk arrived";
        EXPECT_EQ(*seen.systemStatus, 7 << 8) << "system() from a handler";

        app.reset();
        EXPECT_TRUE(reaped(pid)) << "a zombie is left";
        EXPECT_TRUE(runUntil([&] { return groupGone(pid); })) << "its group still runs";
        EXPECT_EQ(settledFds(), before) << "a descriptor is left open";
    }
}
