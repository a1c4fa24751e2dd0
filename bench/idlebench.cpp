/*
 * Runs boxhost with a plugin window and a bare timer loop side by side and compares their
 * scheduler counters over the same stretch of time. The script reports through a ready file that
 * it is running; after a settling pause both processes are sampled, left alone, and sampled again.
 * boxhost must then end by itself with status 0 before the differences are printed.
 */
#include "idlebench.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "benchtable.h"
#include "childrun.h"
#include "procstats.h"

namespace bench {
namespace {

constexpr int measureSeconds = 10;
const char *const readyFile = "/var/bench/idle.ready";

void waitForFile(const std::string &path)
{
    const double until = now() + 10;
    while (!std::filesystem::exists(path)) {
        if (now() > until)
            throw std::runtime_error("the window's script never started");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

void idleBench(const benchPaths &paths, std::ostream &out)
{
    std::filesystem::create_directories(std::filesystem::path(readyFile).parent_path());
    // A ready file left by an earlier run would end the wait before this script has started.
    std::filesystem::remove(readyFile);
    // The script sleeps for 60 s, longer than the window's 12 s step, so it stays silent and alive
    // throughout the measurement.
    writeScript(linkScript, std::string("#!/bin/sh\n[ \"$1\" = start ] || exit 0\ntouch ") +
                                readyFile + "\nexec sleep 60\n");
    // The window stays open, waiting, a little longer than the measurement.
    childRun ours({paths.boxhost, "--timeout", "60", "--step", "wait-text connecting.", "--step",
                   "sleep " + std::to_string((measureSeconds + 2) * 1000), "--step", "press green",
                   paths.plugin("gprs_connect")});
    childRun bare({paths.idleTimer});
    waitForFile(readyFile);
    // Past the start: the loop has settled into waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Both pairs are taken in the same order, so each process's own interval stays close to
    // measureSeconds.
    const schedSample oursBefore = sampleSched(ours.pid());
    const schedSample bareBefore = sampleSched(bare.pid());
    std::this_thread::sleep_for(std::chrono::seconds(measureSeconds));
    const schedSample oursAfter = sampleSched(ours.pid());
    const schedSample bareAfter = sampleSched(bare.pid());

    ::kill(bare.pid(), SIGTERM);
    // The bare loop is ended by the signal, so its status is not checked.
    bare.wait();
    if (ours.wait().status != 0)
        throw std::runtime_error("the idle boxhost run failed");

    benchTable table("Idle: the connect window waiting on a script that prints nothing", "boxhost",
                     "main loop with a 1 s timer");
    // The counters are running totals: 20 switches more over 10 s make 2.0.
    table.add("wake-ups per second",
              static_cast<double>(oursAfter.switches - oursBefore.switches) / measureSeconds,
              static_cast<double>(bareAfter.switches - bareBefore.switches) / measureSeconds, "",
              1);
    table.add("CPU time over " + std::to_string(measureSeconds) + " s",
              (oursAfter.runNs - oursBefore.runNs) / 1e6,
              (bareAfter.runNs - bareBefore.runNs) / 1e6, "ms", 2);
    table.add("threads", oursAfter.threads, bareAfter.threads, "", 0);
    table.note("Wake-ups are the context switches of all threads (/proc/PID/task/*/status), CPU "
               "time the time on a CPU (/proc/PID/task/*/schedstat), over " +
               std::to_string(measureSeconds) + " s.");
    table.print(out);
}

} // namespace bench
