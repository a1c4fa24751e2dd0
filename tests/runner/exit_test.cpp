// The exit report: its status, its place after the output, and what it does not wait for.

#include <cstdlib>
#include <memory>

#include "runnerfixture.h"

using runnerExit = runnerTest;

TEST_F(runnerExit, reportsTheWaitStatusOnce)
{
    struct exitCase {
        const char *command;
        bool signalled;
        int value; // exit code, or the signal that ended the shell
    };
    const exitCase cases[] = {
        {"exit 3", false, 3},
        {"true", false, 0},
        {"echo bye; exit 255", false, 255},
        {"kill -TERM $$", true, SIGTERM},
        {"kill -KILL $$", true, SIGKILL},
    };
    for (const exitCase &c : cases) {
        SCOPED_TRACE(c.command);
        auto app = std::make_unique<eConsoleAppContainer>(c.command);
        recorder seen;
        seen.attach(*app);
        // Until EOF too, so that a second report would have had its chance.
        ASSERT_TRUE(
            runUntil([&] { return seen.exited() && app->getFd(1) < 0 && app->getFd(2) < 0; }));
        ASSERT_EQ(seen.statuses.size(), 1u);
        const int status = seen.statuses[0];
        if (c.signalled) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.value);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.value);
        }
        // Held for as long as the container exists (its group id stays ours), reaped when it goes.
        const int pid = app->getPid();
        EXPECT_FALSE(reaped(pid));
        app.reset();
        EXPECT_TRUE(reaped(pid));
    }
}

TEST_F(runnerExit, comesAfterAllOutputWrittenBeforeIt)
{
    struct writeCase {
        const char *how;
        std::string command; // writes size bytes to stdout and to stderr, then exits with 4
        std::size_t size;
        bool fits; // fits in the pipe: the child can exit before anything is read
    };
    const auto head = [](int size) {
        const std::string n = std::to_string(size);
        return "head -c " + n + " /dev/zero; head -c " + n + " /dev/zero >&2; exit 4";
    };
    // Below, at and above a pipe's usual capacity (stdout and stderr share the one pipe), and
    // into a pipe the writer enlarged, so that much more than one read is still waiting when the
    // child exits.
    const writeCase cases[] = {
        {"small", head(1), 1, true},
        {"one page", head(4096), 4096, true},
        {"a pipe's capacity", head(32768), 32768, true},
        {"more than a pipe holds", head(200000), 200000, false},
        {"an enlarged pipe",
         "perl -e 'fcntl(STDOUT, 1031, 1 << 20); "
         "print STDOUT \"x\" x 450000; print STDERR \"y\" x 450000; exit 4'",
         450000, true},
    };
    for (int round = 0; round < 3; ++round) {
        for (const writeCase &c : cases) {
            SCOPED_TRACE(c.how);
            eConsoleAppContainer app(c.command);
            recorder seen;
            seen.attach(app);
            // Every other round the exit is there before the first read.
            if (c.fits && round % 2 == 0) {
                ASSERT_TRUE(exitedUnseen(app.getPid()));
            }
            ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
            EXPECT_EQ(seen.outputAtExit.size(), 2 * c.size);
            EXPECT_EQ(WEXITSTATUS(seen.statuses[0]), 4);
        }
    }
}

TEST_F(runnerExit, theHostsBlockedAndIgnoredSignalsAreNotInherited)
{
    // A host may block SIGTERM or ignore SIGPIPE for itself; the command must still die of them.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigset_t savedMask;
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &term, &savedMask), 0);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction savedPipe = {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &savedPipe), 0);

    for (const int sig : {SIGTERM, SIGPIPE}) {
        SCOPED_TRACE(sig);
        eConsoleAppContainer app("kill -" + std::to_string(sig) + " $$; exit 0");
        recorder seen;
        seen.attach(app);
        ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
        ASSERT_TRUE(WIFSIGNALED(seen.statuses[0]));
        EXPECT_EQ(WTERMSIG(seen.statuses[0]), sig);
    }
    ::sigaction(SIGPIPE, &savedPipe, nullptr);
    ::sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}

// What a script put in the background holds its output: the exit is reported without waiting for
// it, and the pipe is drained until its end once the container has gone. A job left in the
// script's group goes with the container; a daemon in a session of its own stays.
TEST_F(runnerExit, whatHoldsTheOutputDelaysNoReportAndOnlyADaemonOutlivesTheContainer)
{
    struct leftCase {
        const char *command; // prints the pid of what it leaves running, and a line end
        bool outlives;
    };
    const leftCase cases[] = {
        {"sleep 30 & echo $!", false},
        {"setsid -f sh -c 'echo $$; exec sleep 30'", true},
    };
    for (const leftCase &c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(runUntil([] { return boxhost::outputDrain::draining() == 0; }));
        const std::set<int> before = openFds();
        auto app = std::make_unique<eConsoleAppContainer>(c.command);
        recorder seen;
        seen.attach(*app);
        // Well within the 30 s: the report does not wait for EOF.
        ASSERT_TRUE(runUntil([&] { return seen.exited() && seen.has("\n"); }));
        const int left = std::stoi(seen.output);
        const int leftFd = ::pidfd_open(left, 0);
        ASSERT_GE(leftFd, 0);
        EXPECT_GE(app->getFd(1), 0) << "what was left still holds stdout";

        // After the exit kill() has no child to end; the container's going ends the rest.
        app->kill();
        EXPECT_FALSE(boxhost::reaper::instance().busy());
        app.reset();
        pollfd exit{leftFd, POLLIN, 0};
        if (c.outlives) {
            EXPECT_FALSE(boxhost::reaper::instance().busy());
            EXPECT_EQ(::poll(&exit, 1, 300), 0) << "the daemon was signalled";
            ::pidfd_send_signal(leftFd, SIGKILL, nullptr, 0);
            // Handed to this process when its parent went, it is collected when the runner
            // next ends a group, not left a zombie until the program exits.
            EXPECT_EQ(::poll(&exit, 1, 5000), 1);
            eConsoleAppContainer other("exec sleep 30");
            other.kill();
            EXPECT_TRUE(runUntil([] { return !boxhost::reaper::instance().busy(); }));
            EXPECT_TRUE(reaped(left)) << "the daemon is left a zombie";
        } else {
            EXPECT_TRUE(runUntil([] { return !boxhost::reaper::instance().busy(); }));
            EXPECT_EQ(::poll(&exit, 1, 0), 1) << "the background job outlived its container";
        }
        ::close(leftFd);
        // The output pipe is drained until what held it has gone, then closed.
        EXPECT_TRUE(runUntil([&] { return openFds() == before; }));
    }
}

TEST_F(runnerExit, anExitNotYetReportedIsStillAnExit)
{
    // The child has exited, but the loop has not run since: kill() must treat it as exited, not
    // as a running child whose group is to be ended; deletion, or the run's end (the program's
    // killAllContainers()), ends only what it left, and the exit is still reported once.
    enum class then { reported, deleted, runEnded };
    struct pendingCase {
        const char *name;
        then what;
    };
    const pendingCase cases[] = {
        {"reported, then deleted", then::reported},
        {"deleted before the report", then::deleted},
        {"the run ended before the report", then::runEnded},
    };
    for (const pendingCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto app = std::make_unique<eConsoleAppContainer>("sleep 30 & echo $!");
        recorder seen;
        seen.attach(*app);
        const int pid = app->getPid();
        ASSERT_TRUE(exitedUnseen(pid));
        char text[32] = {};
        ASSERT_GT(::read(app->getFd(1), text, sizeof text - 1), 0);
        const int leftFd = ::pidfd_open(std::atoi(text), 0);
        ASSERT_GE(leftFd, 0);

        app->kill();
        EXPECT_FALSE(boxhost::reaper::instance().busy());
        pollfd exit{leftFd, POLLIN, 0};
        EXPECT_EQ(::poll(&exit, 1, 0), 0) << "kill() signalled the group of an exited child";
        if (c.what == then::runEnded) {
            boxhost::killAllContainers();
            EXPECT_TRUE(runUntil([&] { return !boxhost::reaper::instance().busy(); }));
            EXPECT_EQ(::poll(&exit, 1, 0), 1) << "what the child left outlived the run";
        }
        if (c.what != then::deleted) {
            ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
            ASSERT_EQ(seen.statuses.size(), 1u);
            EXPECT_TRUE(WIFEXITED(seen.statuses[0]));
        }
        app.reset();
        EXPECT_TRUE(runUntil([] { return !boxhost::reaper::instance().busy(); }));
        EXPECT_TRUE(reaped(pid));
        EXPECT_EQ(::poll(&exit, 1, 0), 1) << "what the child left outlived its container";
        ::close(leftFd);
    }
}

TEST_F(runnerExit, systemKeepsItsOwnStatusWhileChildrenAreWatched)
{
    eConsoleAppContainer watched("echo ready; sleep 30");
    eConsoleAppContainer killed("trap '' TERM; echo ready; sleep 30");
    recorder seenWatched;
    recorder seenKilled;
    seenWatched.attach(watched);
    seenKilled.attach(killed);
    ASSERT_TRUE(runUntil([&] { return seenWatched.has("ready") && seenKilled.has("ready"); }));
    // One child under the child watch, one in the middle of being ended.
    killed.kill();
    EXPECT_EQ(std::system("exit 7"), 7 << 8);
    EXPECT_EQ(std::system("kill -KILL $$"), SIGKILL);
    ASSERT_TRUE(runUntil([&] { return seenKilled.exited(); }));
    EXPECT_EQ(std::system("exit 7"), 7 << 8);
    watched.kill();
    ASSERT_TRUE(runUntil([&] { return seenWatched.exited(); }));
}
