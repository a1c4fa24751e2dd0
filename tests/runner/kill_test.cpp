// Killing a script's process group, with kill() or by deleting its container.
#include <memory>

#include "casename.h"
#include "runnerfixture.h"

namespace {

// Pairs a script with the signal its shell must die of, which can differ from what its children
// need: in jobOutlivesTheShell the shell ends by SIGTERM while the job in its group ignores that
// signal.
struct GroupCase {
    const char *name;
    const char *command; // prints "ready" once everything it starts is in place
    int leaderSignal;    // what ends the shell
};

const GroupCase groupCases[] = {
    {"plain", "echo ready; sleep 30", SIGTERM},
    {"ignoresTerm", "trap '' TERM; echo ready; sleep 30", SIGKILL},
    {"grandchildren", "sleep 30 & (sleep 30 & sleep 30 & wait) & echo ready; wait", SIGTERM},
    {"jobOutlivesTheShell", "(trap '' TERM; echo ready; exec sleep 30) & wait", SIGTERM},
};

} // namespace

using RunnerKill = RunnerTest;

class RunnerKillGroup : public RunnerTest, public testing::WithParamInterface<GroupCase> {};

// No loop runs between kill() and the next two checks, so the group must be gone and the shell
// reaped by the time kill() returns.
TEST_P(RunnerKillGroup, KillReturnsOnceTheGroupIsGone)
{
    eConsoleAppContainer app(GetParam().command);
    Recorder seen;
    seen.attach(app);
    ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
    app.kill();
    EXPECT_TRUE(groupGone(app.getPid()));
    EXPECT_TRUE(reaped(app.getPid()));
    EXPECT_FALSE(seen.exited()) << "the exit must come from the loop, not from inside kill()";
    // Calls kill() while the shell is dead but unreported; the call after the loop covers the
    // reported state.
    app.kill();
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
    app.kill();
    // For a death by signal without a core dump the raw wait status is the signal number, so
    // SIGTERM compares as plain 15. The single entry shows that repeated kill() calls add no
    // report.
    EXPECT_EQ(seen.statuses, std::vector<int>{GetParam().leaderSignal});
}

TEST_P(RunnerKillGroup, DeletingKillsTheGroupAndReleasesEverything)
{
    const std::set<int> before = openFds();
    Recorder seen;
    auto app = std::make_unique<eConsoleAppContainer>(GetParam().command);
    seen.attach(*app);
    ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
    // Read now, because the container is gone after reset().
    const int pid = app->getPid();
    const int signalsBefore = seen.signals;
    app.reset();
    EXPECT_TRUE(groupGone(pid));
    EXPECT_TRUE(reaped(pid));
    // settledFds() also runs the loop, which gives a late emission its chance before the signal
    // count is compared.
    EXPECT_EQ(settledFds(), before);
    EXPECT_EQ(seen.signals, signalsBefore) << "a deleted container emitted";
}

INSTANTIATE_TEST_SUITE_P(Runner, RunnerKillGroup, testing::ValuesIn(groupCases),
                         testsupport::CaseName());

// pppd needs more than a second to hang up, and may print while nobody reads.
TEST_F(RunnerKill, ATermTrapRunsToItsEnd)
{
    // The second trap writes 200000 bytes, more than a pipe usually holds, so it can finish only
    // if the output is read while kill() waits.
    for (const char *trap : {"sleep 2", "head -c 200000 /dev/zero"}) {
        SCOPED_TRACE(trap);
        eConsoleAppContainer app(std::string("trap '") + trap +
                                 "; echo hung up; exit 4' TERM; echo ready; read never");
        Recorder seen;
        seen.attach(app);
        ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
        app.kill();
        ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
        EXPECT_EQ(seen.statuses, std::vector<int>{W_EXITCODE(4, 0)});
        EXPECT_NE(seen.outputAtExit.find("hung up"), std::string::npos);
    }
}

TEST_F(RunnerKill, AContainerMayBeDeletedFromItsOwnHandlers)
{
    struct HandlerCase {
        const char *name;
        const char *command;
        enum { asItComes, exitFirst, killFirst } before;
        // Chunks and the exit report count alike: for "echo ready", 1 is the chunk and 2 the
        // report.
        int deleteOnSignal; // the how-manyth emission deletes the container
    };
    const HandlerCase cases[] = {
        {"first chunk, child still running", "echo ready; sleep 30", HandlerCase::asItComes, 1},
        {"exit report", "echo ready", HandlerCase::asItComes, 2},
        // The child exits before the loop reads anything: most chunks come from the drain.
        {"chunk drained at the exit",
         "perl -e 'fcntl(STDOUT, 1031, 1 << 20); print \"x\" x 900000'", HandlerCase::exitFirst, 3},
        {"exit report after drained output", "echo ready", HandlerCase::exitFirst, 2},
        {"exit report after kill()", "echo ready; sleep 30", HandlerCase::killFirst, 2},
    };
    for (const HandlerCase &c : cases) {
        SCOPED_TRACE(c.name);
        eConsoleAppContainer *app = new eConsoleAppContainer(c.command);
        Recorder seen;
        int signalsAtDelete = -1;
        // Runs after the Recorder's own handler, which was connected first, so seen.signals
        // already includes the current emission. Clearing app prevents a second delete and ends
        // the wait below.
        const auto count = [&] {
            if (seen.signals == c.deleteOnSignal && app) {
                signalsAtDelete = seen.signals;
                delete app;
                app = nullptr;
            }
        };
        seen.attach(*app);
        app->signalDataAvail().connect([&](const eString &) { count(); });
        app->signalAppClosed().connect([&](int) { count(); });
        if (c.before == HandlerCase::exitFirst) {
            // Waits without running the loop, so nothing has been emitted yet and the output is
            // still in the pipe.
            ASSERT_TRUE(exitedUnseen(app->getPid()));
        }
        if (c.before == HandlerCase::killFirst) {
            ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
            app->kill();
        }
        ASSERT_TRUE(runUntil([&] { return app == nullptr; }));
        // The condition never holds, so this just runs the loop for a while; anything emitted
        // after the deletion would raise seen.signals above signalsAtDelete.
        runUntil([] { return false; }, 100);
        EXPECT_EQ(seen.signals, signalsAtDelete);
    }
}
