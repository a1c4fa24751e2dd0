// What happens to a script's processes in boxhost: on abort, on close, and when the run dies.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>

#include "boxhostchild.h"
#include "eventually.h"
#include "processtable.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::BoxhostChild;
using programtest::pidIn;
using testsupport::eventually;

namespace {

void writeLinkScript(const std::string &start, const std::string &stop = ":")
{
    // Any first argument other than "start" takes the else branch. The default stop command ":"
    // does nothing, but is needed because sh rejects an empty branch.
    writeScript("/var/script/gprs_script.sh",
                "#!/bin/sh\nif [ \"$1\" = start ]; then\n" + start + "\nelse\n" + stop + "\nfi\n");
}

std::vector<std::string> connectWith(const std::vector<std::string> &steps,
                                     std::vector<std::string> options = {})
{
    // The given options come first, then one "--step" pair for each step, then the timeout and the
    // plugin. So {"dump"} with {"--kill-leftovers"} becomes --kill-leftovers --step dump
    // --timeout, its value, and the plugin path.
    for (const std::string &step : steps)
        options.insert(options.end(), {"--step", step});
    options.insert(options.end(), {"--timeout", timeoutArgument(15), builtPlugin("gprs_connect")});
    return options;
}

// Waits for a script to write a pid to the file.
int awaitPid(const std::string &file)
{
    // Waiting for a pid above 0, not just for the file, covers the moment when the shell has
    // created the file but not yet written to it. A timeout marks the test as failed, yet the
    // caller carries on with the value returned.
    EXPECT_TRUE(eventually([&] { return pidIn(file) > 0; }, 30000)) << "no pid in " << file;
    return pidIn(file);
}

// Tells whether the process had survived, and kills it so that no test leaves it behind.
bool killIfRunning(int pid)
{
    // The test for pid > 0 matters: kill() takes 0 as the caller's own process group and -1 as
    // every process it may signal.
    return pid > 0 && processRuns(pid) && ::kill(pid, SIGKILL) == 0;
}

// qemu-user refuses PR_SET_CHILD_SUBREAPER, and its getter with it.
bool subreaperAvailable()
{
    // Only the success of the call counts; the value it stores is not looked at.
    int isSubreaper = 0;
    return ::prctl(PR_GET_CHILD_SUBREAPER, &isSubreaper) == 0;
}

struct EndingCase {
    const char *name;
    int signal; // 0 means that the viewer closes the window.
};

class FinishedScript : public testing::TestWithParam<EndingCase> {};

TEST_P(FinishedScript, WhatItLeftRunningStays)
{
    const int signal = GetParam().signal;
    writeLinkScript("sleep 600 & echo $! > /var/link.pid");
    // The dump comes after the abort button is hidden, so its output tells the test that the
    // script has finished. In the signal cases the sleep step then holds the window open until the
    // signal arrives.
    BoxhostChild run(
        connectWith({"wait-hidden abort", "dump", signal ? "sleep 60000" : "press green"}));
    ASSERT_TRUE(eventually([&] { return !run.out().empty(); }, 30000)) << run.err();
    if (signal)
        ::kill(run.pid(), signal);
    EXPECT_EQ(run.exitStatus(), signal ? 128 + signal : 0) << run.err();
    // The link is expected to be alive still on the next line, so both checks hold only if it runs
    // outside boxhost's process group.
    EXPECT_TRUE(eventually([&] { return runningInGroup(run.pid()).empty(); }));
    EXPECT_TRUE(killIfRunning(pidIn("/var/link.pid"))) << "the link went with the window";
}

INSTANTIATE_TEST_SUITE_P(Boxhost, FinishedScript,
                         testing::Values(EndingCase{"closed", 0}, EndingCase{"sigterm", SIGTERM},
                                         EndingCase{"sighup", SIGHUP}),
                         CaseName());

struct DeathCase {
    const char *name;
    // The values index targets[] in the test below, so both must keep the same order.
    enum { supervisor, job, plugin } victim;
    int signal;
};

class RunningScript : public testing::TestWithParam<DeathCase> {};

// The trap prints first: with the output pipe closed, SIGPIPE would kill it there.
TEST_P(RunningScript, GetsToRunItsTermTrapWhenBoxhostDies)
{
    const DeathCase &c = GetParam();
    // The sleep runs in the background because a shell runs a trap only after its foreground
    // command ends, whereas wait is interrupted at once. The file hung-up is written last, so it
    // proves that the trap got through its own pause and output.
    writeLinkScript("trap 'echo hanging up; sleep 0.2; echo done; : > /var/hung-up; exit' TERM\n"
                    "sleep 600 & echo $! > /var/job.pid\n"
                    "wait");
    BoxhostChild run(connectWith({"sleep 60000"}));
    const int job = awaitPid("/var/job.pid");
    // A pid of 0 would make the kill below hit the test's own process group.
    ASSERT_GT(run.pluginPid(), 0);
    // The negative pid addresses the whole process group that boxhost leads. The plugin's pid is
    // taken now because it is needed after the kill as well.
    const int targets[] = {run.pid(), -run.pid(), run.pluginPid()};
    ::kill(targets[c.victim], c.signal);
    // The plugin's death shows in the same form as boxhost's own: SIGABRT is 6, so a crashed
    // plugin gives 134.
    EXPECT_EQ(run.exitStatus(), 128 + c.signal) << run.err();
    EXPECT_TRUE(eventually([] { return readFile("/var/hung-up").has_value(); }));
    // The trap exits without ending the background sleep, so something other than the script has
    // to end it.
    EXPECT_TRUE(eventually([&] { return !processRuns(job) && !processRuns(targets[2]); }));
    killIfRunning(job);
}

INSTANTIATE_TEST_SUITE_P(Boxhost, RunningScript,
                         testing::Values(DeathCase{"sigterm", DeathCase::supervisor, SIGTERM},
                                         DeathCase{"sigkill", DeathCase::supervisor, SIGKILL},
                                         DeathCase{"sigkillToTheJob", DeathCase::job, SIGKILL},
                                         DeathCase{"pluginCrashes", DeathCase::plugin, SIGABRT},
                                         DeathCase{"pluginIsKilled", DeathCase::plugin, SIGKILL}),
                         CaseName());

TEST(AbortedDial, AStopScriptThatWaitsForTheDaemonEnds)
{
    if (!subreaperAvailable())
        GTEST_SKIP() << "without a subreaper, the machine's init decides when a zombie is gone";
    // setsid takes the daemon out of the script's process group, and exec keeps the pid that was
    // written. kill -0 still succeeds on a zombie, so the stop loop ends only once somebody has
    // reaped the daemon.
    writeLinkScript("setsid sh -c 'echo $$ > /var/pppd.pid; echo dialling; exec sleep 600' & wait",
                    "p=$(cat /var/pppd.pid); kill $p; while kill -0 $p; do sleep 0.05; done");
    const auto got = runBoxhost(connectWith({"wait-text dialling", "press red", "press green"}));
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_FALSE(killIfRunning(pidIn("/var/pppd.pid")));
}

TEST(AbortedDial, ThatIgnoresSigtermIsDeadBeforeTheStopCommandRuns)
{
    // An ignored signal stays ignored across exec, so the sleep withstands SIGTERM too. The stop
    // command records field 3 of the stat file, the process state.
    writeLinkScript("trap '' TERM; echo $$ > /var/dial.pid; echo dialling; exec sleep 600",
                    "cut -d' ' -f3 /proc/$(cat /var/dial.pid)/stat > /var/dial.state");
    const auto got = runBoxhost(connectWith({"wait-text dialling", "press red", "press green"}));
    EXPECT_EQ(got.status, 0) << got.err;
    const auto state = readFile("/var/dial.state");
    // Empty means that the process was already reaped and cut had nothing to read; Z is a zombie.
    // A living sleep would give "S\n", and a missing file compares equal to neither.
    EXPECT_TRUE(state == "" || state == "Z\n") << state.value_or("the stop command did not run");
}

TEST(Orphans, AreReapedWhileTheWindowIsOpen)
{
    if (!subreaperAvailable())
        GTEST_SKIP() << "without a subreaper, orphans are init's";
    // The stop command exits without waiting for its background child, which leaves the child to
    // be reaped by boxhost as the subreaper.
    writeLinkScript("echo dialling; exec sleep 600", "true & echo $! > /var/orphan.pid");
    BoxhostChild run(connectWith({"wait-text dialling", "press red", "sleep 60000"}));
    const int orphan = awaitPid("/var/orphan.pid");
    EXPECT_TRUE(eventually([&] { return !boxhost::readProcess(orphan); }));
}

TEST(KillLeftovers, KillsDaemonsTooButNotWhatBoxhostInherited)
{
    // Three kinds of leftover: a plain background job, a session of its own that ignores SIGTERM,
    // and one that cleans up on SIGTERM. The until loop keeps the script, and so the abort button,
    // until both sessions have written their pids.
    writeLinkScript(
        "sleep 600 & echo $! > /var/job.pid\n"
        "setsid sh -c 'trap \"\" TERM; echo $$ > /var/stubborn.pid; exec sleep 600' &\n"
        "setsid sh -c 'trap \"echo bye; : > /var/hung-up; exit\" TERM\n"
        "              echo $$ > /var/daemon.pid; sleep 600 & wait' &\n"
        "until [ -s /var/stubborn.pid ] && [ -s /var/daemon.pid ]; do sleep 0.01; done");
    // The shell starts the sleep and then becomes boxhost through exec, so boxhost has a child
    // that it did not start. The last "sh" fills $0; the words appended below become "$@".
    std::vector<std::string> command = {
        "sh", "-c", "setsid sleep 600 & echo $! > /var/inherited.pid; exec \"$@\"", "sh"};
    for (const auto &words : {boxhostCommand(), connectWith({"wait-hidden abort", "press green"},
                                                            {"--kill-leftovers"})})
        command.insert(command.end(), words.begin(), words.end());
    const auto got = runCommand(command);
    // Comes before the early return so that the inherited sleep is killed on either path.
    EXPECT_TRUE(killIfRunning(pidIn("/var/inherited.pid")));
    if (!subreaperAvailable()) {
        EXPECT_EQ(got.status, 2) << "it cannot keep the promise, so it must refuse: " << got.err;
        return;
    }
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(readFile("/var/hung-up")) << "the daemon's TERM trap did not run";
    for (const char *file : {"/var/job.pid", "/var/stubborn.pid", "/var/daemon.pid"})
        EXPECT_FALSE(killIfRunning(pidIn(file))) << file;
}

// The demand window starts its script as it closes, so the daemon forks while boxhost scans.
TEST(KillLeftovers, CatchesADaemonThatIsJustDetaching)
{
    if (!subreaperAvailable())
        GTEST_SKIP() << "--kill-leftovers needs a subreaper";
    // Every process of the script inherits the lock, so it is free only when all are gone.
    writeScript("/var/script/gprsdemand_script.sh",
                "#!/bin/sh\nexec setsid -f setsid -f sleep 20\n");
    // Repeated because the outcome depends on timing. flock -n gives up at once on a held lock, so
    // a process that outlived run 3 makes run 4 fail; its sleep of 20 s is there to outlast the
    // gap.
    for (int run = 0; run < 20; ++run) {
        const auto got =
            runCommand({"flock", "-n", "/var/run.lock", boxhostPath(), "--kill-leftovers", "--step",
                        "press green", builtPlugin("gprs_demand")});
        ASSERT_EQ(got.status, 0) << "run " << run << " found the lock held: " << got.err;
    }
}

TEST(StalledStandardError, DoesNotKeepTheScriptAliveOrBoxhostFromBeingKilled)
{
    writeLinkScript("echo dialling; exec sleep 600", "echo $$ > /var/stop.pid; exec yes");
    BoxhostChild run(connectWith({"wait-text dialling", "press red"}), BoxhostChild::Output::toPipe,
                     [] { ::dup2(STDOUT_FILENO, STDERR_FILENO); });
    const int stop = awaitPid("/var/stop.pid");
    // Waits until the unread bytes equal the pipe's capacity. Nobody reads from it, so from then
    // on a blocking write to standard error would hang.
    ASSERT_TRUE(eventually([&] {
        int unread = 0;
        return ::ioctl(run.outFd(), FIONREAD, &unread) == 0 &&
               unread == ::fcntl(run.outFd(), F_GETPIPE_SZ);
    }));
    ::kill(run.pid(), SIGTERM);
    EXPECT_TRUE(eventually([&] { return !processRuns(stop); }));
    // Repeats the signal until boxhost has gone; how it ended is not checked.
    EXPECT_TRUE(eventually([&] {
        ::kill(run.pid(), SIGTERM);
        return run.exitStatus(0).has_value();
    }));
}

// nohup ignores SIGHUP, and some launchers ignore SIGCHLD or block everything.
TEST(InheritedSignals, AffectNeitherBoxhostNorTheScripts)
{
    // The outer shell expands $signal, but the escaped \$\$ reaches the inner shell, which thus
    // signals itself. It survives, and the echo runs, only if the signal is ignored or blocked, so
    // an empty file means both signals were deadly.
    writeLinkScript("for signal in HUP TERM; do\n"
                    "    sh -c \"kill -$signal \\$\\$\" && echo \"survived $signal\"\n"
                    "done > /var/survived 2> /dev/null");
    BoxhostChild run(connectWith({"wait-hidden abort", "dump", "sleep 60000"}),
                     BoxhostChild::Output::toFile, [] {
                         ::signal(SIGCHLD, SIG_IGN);
                         ::signal(SIGHUP, SIG_IGN);
                         // Ignored signals and the blocked mask both survive exec, which is how
                         // they reach boxhost.
                         sigset_t all;
                         sigfillset(&all);
                         ::sigprocmask(SIG_SETMASK, &all, nullptr);
                     });
    ASSERT_TRUE(eventually([&] { return !run.out().empty(); }, 30000)) << run.err();
    EXPECT_EQ(readFile("/var/survived"), "");
    ::kill(run.pid(), SIGHUP);
    ::kill(run.pid(), SIGTERM);
    // SIGHUP was sent first and would have given 129. The expected 143 means that boxhost itself
    // goes on ignoring it, while SIGTERM works although it was blocked at the start.
    EXPECT_EQ(run.exitStatus(), 128 + SIGTERM) << run.err();
}

} // namespace
