// The exit report: its status, its place after the output, and what it does not wait for.

#include <cstdlib>
#include <memory>

#include "runnerfixture.h"

using RunnerExit = RunnerTest;

TEST_F(RunnerExit, ReportsTheWaitStatusOnce)
{
    struct ExitCase {
        const char *command;
        bool signalled;
        int value; // exit code, or the signal that ended the shell
    };
    const ExitCase cases[] = {
        {"exit 3", false, 3},
        {"true", false, 0},
        {"echo bye; exit 255", false, 255},
        {"kill -TERM $$", true, SIGTERM},
        {"kill -KILL $$", true, SIGKILL},
    };
    for (const ExitCase &c : cases) {
        SCOPED_TRACE(c.command);
        auto app = std::make_unique<eConsoleAppContainer>(c.command);
        Recorder seen;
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
        EXPECT_TRUE(reaped(app->getPid()));
    }
}

TEST_F(RunnerExit, ComesAfterAllOutputWrittenBeforeIt)
{
    struct WriteCase {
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
    const WriteCase cases[] = {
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
        for (const WriteCase &c : cases) {
            SCOPED_TRACE(c.how);
            eConsoleAppContainer app(c.command);
            Recorder seen;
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

TEST_F(RunnerExit, TheHostsBlockedAndIgnoredSignalsAreNotInherited)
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
        Recorder seen;
        seen.attach(app);
        ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
        ASSERT_TRUE(WIFSIGNALED(seen.statuses[0]));
        EXPECT_EQ(WTERMSIG(seen.statuses[0]), sig);
    }
    ::sigaction(SIGPIPE, &savedPipe, nullptr);
    ::sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}

// What a finished script left running is the link. It holds the output pipe, but it must not delay
// the exit report, and neither kill() nor closing the window may signal it.
TEST_F(RunnerExit, WhatAFinishedScriptLeftRunningStays)
{
    struct LeftCase {
        const char *command; // Prints the pid of what it leaves running.
        bool exitReported;
    };
    const LeftCase cases[] = {
        {"sleep 30 & echo $!", true},
        {"sleep 30 & echo $!", false},
        {"setsid -f sh -c 'echo $$; exec sleep 30'", true},
    };
    for (const LeftCase &c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.exitReported ? "" : ", exit not yet reported"));
        const std::set<int> before = settledFds();
        auto app = std::make_unique<eConsoleAppContainer>(c.command);
        Recorder seen;
        seen.attach(*app);
        const int pid = app->getPid();
        if (!c.exitReported) {
            ASSERT_TRUE(exitedUnseen(pid));
            app->kill();
        }
        ASSERT_TRUE(runUntil([&] { return seen.exited() && seen.has("\n"); }));
        EXPECT_EQ(seen.statuses, std::vector<int>{0});
        const int left = ::pidfd_open(std::stoi(seen.output), 0);
        ASSERT_GE(left, 0);
        EXPECT_GE(app->getFd(1), 0) << "what was left still holds stdout";

        app->kill();
        app.reset();
        EXPECT_TRUE(reaped(pid));
        pollfd exit{left, POLLIN, 0};
        EXPECT_EQ(::poll(&exit, 1, 300), 0) << "what was left was signalled";
        ::pidfd_send_signal(left, SIGKILL, nullptr, 0);
        ::close(left);
        EXPECT_EQ(settledFds(), before);
    }
}

TEST_F(RunnerExit, AStatusThatSomeoneElseCollectedIsNotReportedAsSuccess)
{
    eConsoleAppContainer app("exit 3");
    Recorder seen;
    seen.attach(app);
    ASSERT_EQ(::waitpid(app.getPid(), nullptr, 0), app.getPid());
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
    EXPECT_EQ(seen.statuses, std::vector<int>{W_EXITCODE(255, 0)});
}

TEST_F(RunnerExit, SystemKeepsItsOwnStatusWhileChildrenAreWatched)
{
    eConsoleAppContainer watched("echo ready; sleep 30");
    eConsoleAppContainer killed("echo ready; sleep 30");
    Recorder seenWatched;
    Recorder seenKilled;
    seenWatched.attach(watched);
    seenKilled.attach(killed);
    ASSERT_TRUE(runUntil([&] { return seenWatched.has("ready") && seenKilled.has("ready"); }));
    // One child still runs. The other is dead, but its exit is not yet reported.
    killed.kill();
    EXPECT_EQ(std::system("exit 7"), 7 << 8);
    EXPECT_EQ(std::system("kill -KILL $$"), SIGKILL);
    ASSERT_TRUE(runUntil([&] { return seenKilled.exited(); }));
    EXPECT_EQ(std::system("exit 7"), 7 << 8);
    watched.kill();
    ASSERT_TRUE(runUntil([&] { return seenWatched.exited(); }));
}
