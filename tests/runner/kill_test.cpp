// Ending a child's whole group: kill(), deletion, the program's exit paths, and what must never
// be signalled.
#include <glibmm/spawn.h>
#include <poll.h>

#include <algorithm>
#include <memory>

#include "pidfd.h"
#include "runnerfixture.h"

namespace {

struct groupCase {
    const char *name;
    const char *command; // prints "ready" once everything it starts is in place
    int leaderSignal;    // what ends the shell
};

const groupCase groupCases[] = {
    {"plain", "echo ready; sleep 30", SIGTERM},
    {"ignores TERM", "trap '' TERM; echo ready; sleep 30", SIGKILL},
    {"tree of grandchildren", "sleep 30 & (sleep 30 & sleep 30 & wait) & echo ready; wait",
     SIGTERM},
    {"survivor outlives the leader", "(trap '' TERM; echo ready; exec sleep 30) & wait", SIGTERM},
};

} // namespace

using runnerKill = runnerTest;

TEST_F(runnerKill, endsTheWholeGroupAndReapsTheLeader)
{
    for (const groupCase &c : groupCases) {
        SCOPED_TRACE(c.name);
        eConsoleAppContainer app(c.command);
        recorder seen;
        seen.attach(app);
        ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
        const int pid = app.getPid();
        app.kill();
        app.kill(); // harmless
        ASSERT_TRUE(runUntil([&] { return seen.exited() && !boxhost::reaper::instance().busy(); }));
        EXPECT_TRUE(runUntil([&] { return groupGone(pid); }));
        EXPECT_TRUE(reaped(pid));
        ASSERT_EQ(seen.statuses.size(), 1u);
        ASSERT_TRUE(WIFSIGNALED(seen.statuses[0]));
        EXPECT_EQ(WTERMSIG(seen.statuses[0]), c.leaderSignal);
        app.kill(); // after the exit: nothing to end
        EXPECT_FALSE(boxhost::reaper::instance().busy());
    }
}

TEST_F(runnerKill, deletingARunningContainerEndsItsGroupAndReleasesEverything)
{
    struct deleteCase {
        groupCase group;
        int finishMs; // shorter than the grace: SIGKILL goes out at once
    };
    const deleteCase cases[] = {
        {groupCases[0], 5000},
        {groupCases[1], 5000},
        {groupCases[1], boxhost::reaper::graceMs * 9 / 10},
        {groupCases[3], boxhost::reaper::graceMs * 9 / 10},
    };
    for (const deleteCase &c : cases) {
        SCOPED_TRACE(std::string(c.group.name) + ", finish " + std::to_string(c.finishMs));
        // Pipes an earlier case left being drained have reached their end.
        ASSERT_TRUE(runUntil([] { return boxhost::outputDrain::draining() == 0; }));
        const std::set<int> before = openFds();
        recorder seen;
        auto app = std::make_unique<eConsoleAppContainer>(c.group.command);
        seen.attach(*app);
        ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
        const int pid = app->getPid();
        const int signalsBefore = seen.signals;
        app.reset();
        EXPECT_EQ(openFds().size(), before.size() + 2)
            << "only the reaper's pidfd and the output pipe, drained until the group has gone";

        boxhost::reaper::instance().finish(c.finishMs);
        EXPECT_FALSE(boxhost::reaper::instance().busy());
        EXPECT_TRUE(reaped(pid));
        EXPECT_TRUE(runUntil([&] { return groupGone(pid); }));
        EXPECT_TRUE(runUntil([&] { return openFds() == before; }));
        EXPECT_EQ(seen.signals, signalsBefore) << "a deleted container emitted";
    }
}

TEST_F(runnerKill, aContainerMayBeDeletedFromItsOwnHandlers)
{
    struct handlerCase {
        const char *name;
        const char *command;
        enum { asItComes, exitFirst, killFirst } before;
        int deleteOnSignal; // the how-manyth emission deletes the container
    };
    const handlerCase cases[] = {
        {"first chunk, child still running", "echo ready; sleep 30", handlerCase::asItComes, 1},
        {"exit report", "echo ready", handlerCase::asItComes, 2},
        // The child exits before the loop reads anything: most chunks come from the drain.
        {"chunk drained at the exit",
         "perl -e 'fcntl(STDOUT, 1031, 1 << 20); print \"x\" x 900000'", handlerCase::exitFirst, 3},
        {"exit report after drained output", "echo ready", handlerCase::exitFirst, 2},
        // The reaper reports this exit.
        {"exit report after kill()", "echo ready; sleep 30", handlerCase::killFirst, 2},
    };
    for (const handlerCase &c : cases) {
        SCOPED_TRACE(c.name);
        eConsoleAppContainer *app = new eConsoleAppContainer(c.command);
        recorder seen;
        int signalsAtDelete = -1;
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
        if (c.before == handlerCase::exitFirst) {
            ASSERT_TRUE(exitedUnseen(app->getPid()));
        }
        if (c.before == handlerCase::killFirst) {
            ASSERT_TRUE(runUntil([&] { return seen.has("ready"); }));
            app->kill();
        }
        ASSERT_TRUE(runUntil([&] { return app == nullptr; }));
        boxhost::reaper::instance().finish(5000);
        EXPECT_FALSE(boxhost::reaper::instance().busy());
        runUntil([] { return false; }, 100);
        EXPECT_EQ(seen.signals, signalsAtDelete);
    }
}

TEST_F(runnerKill, endAllEndsTheChildOfEveryLiveContainer)
{
    eConsoleAppContainer done("true");
    recorder seenDone;
    seenDone.attach(done);
    ASSERT_TRUE(runUntil([&] { return seenDone.exited(); }));

    eConsoleAppContainer plain(groupCases[0].command);
    eConsoleAppContainer stubborn(groupCases[1].command);
    recorder seenPlain;
    recorder seenStubborn;
    seenPlain.attach(plain);
    seenStubborn.attach(stubborn);
    ASSERT_TRUE(runUntil([&] { return seenPlain.has("ready") && seenStubborn.has("ready"); }));

    const auto live = boxhost::liveContainers();
    for (eConsoleAppContainer *c : {&done, &plain, &stubborn})
        EXPECT_NE(std::find(live.begin(), live.end(), c), live.end());

    boxhost::reaper::instance().endAll(5000);
    EXPECT_FALSE(boxhost::reaper::instance().busy());
    EXPECT_EQ(seenPlain.statuses.size(), 1u);
    EXPECT_EQ(seenStubborn.statuses.size(), 1u);
    EXPECT_EQ(seenDone.statuses.size(), 1u);
    for (int pid : {plain.getPid(), stubborn.getPid()}) {
        EXPECT_TRUE(reaped(pid));
        EXPECT_TRUE(runUntil([&] { return groupGone(pid); }));
    }
}

TEST_F(runnerKill, aDeletedContainerLeavesTheRegistry)
{
    auto app = std::make_unique<eConsoleAppContainer>("true");
    eConsoleAppContainer *const raw = app.get();
    auto live = boxhost::liveContainers();
    EXPECT_NE(std::find(live.begin(), live.end(), raw), live.end());
    app.reset();
    live = boxhost::liveContainers();
    EXPECT_EQ(std::find(live.begin(), live.end(), raw), live.end());
}

TEST_F(runnerKill, adoptEndsAChildNobodyWatches)
{
    Glib::Pid pid = 0;
    Glib::spawn_async(
        "", std::vector<std::string>{"/bin/sh", "-c", "exec sleep 30"},
        Glib::SpawnFlags::DO_NOT_REAP_CHILD, [] { ::setpgid(0, 0); }, &pid);
    ::setpgid(pid, pid);
    boxhost::reaper::instance().adopt(pid);
    EXPECT_TRUE(boxhost::reaper::instance().busy());
    boxhost::reaper::instance().finish(5000);
    EXPECT_FALSE(boxhost::reaper::instance().busy());
    EXPECT_TRUE(reaped(pid));
    EXPECT_TRUE(runUntil([&] { return groupGone(pid); }));
}

TEST_F(runnerKill, adoptSignalsNothingThatIsNotAnUnreapedChild)
{
    // A process in no group of its own: what a script left behind (a child of ours meanwhile,
    // as the subreaper of what scripts leave).
    eConsoleAppContainer app("sleep 30 & echo $!");
    recorder seen;
    seen.attach(app);
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
    const int daemon = std::stoi(seen.outputAtExit);
    const int daemonFd = ::pidfd_open(daemon, 0);
    ASSERT_GE(daemonFd, 0);
    // And the exited leader its container holds.
    const int reapedChild = app.getPid();

    // pid 0 and -1 would hit this test's own group, or every process it may signal.
    for (int pid : {0, -1, daemon, reapedChild, static_cast<int>(::getpid())})
        boxhost::reaper::instance().adopt(pid);
    EXPECT_FALSE(boxhost::reaper::instance().busy());
    pollfd exit{daemonFd, POLLIN, 0};
    EXPECT_EQ(::poll(&exit, 1, 300), 0) << "the daemon was signalled";
    ::pidfd_send_signal(daemonFd, SIGKILL, nullptr, 0);
    ::close(daemonFd);
}
