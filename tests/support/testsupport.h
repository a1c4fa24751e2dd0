// What behaviour tests stand on. Link gprslink_test_support (never GTest::gtest_main; test
// programs without it link gprslink_test_main) and include this header; everything is in
// namespace testsupport.
//
// A private /var for each test process
//   The library's main() first mounts a fresh, empty /var in a mount namespace of the process's
//   own (freshvarrun.h), so nothing a test does reaches the machine's /var, and empties it again
//   before each test case: write /var/script/gprs_script.sh or /var/etc/.demandppp freely.
//   Processes a test starts (scripts, boxhost) see the same /var.
//
// Files (sandboxfiles.h, scratchdir.h)
//   writeFile("/var/etc/.demandppp", "");            // parents are created
//   writeScript("/var/script/gprs_script.sh",        // mode 0755
//               "#!/bin/sh\necho \"$1\" >> /var/log.txt\n");
//   readFile("/var/log.txt")                          // std::nullopt when it cannot be read
//   ScratchDir box;  box.path()                        // a fresh directory, removed with box
//
// Running a plugin in this process (pluginrun.h)
//   auto run = runPlugin(builtPlugin("gprs_connect"),
//                        {"wait-text connected",                  // steps as boxhost takes them
//                         act("look", [](eWidget &window) {...}), // callables on the window
//                         until("script gone", [](eWidget &) { return ...; }),
//                         "dump", "press green"});
//   EXPECT_TRUE(run.complete) << run.problem;  run.returned;  run.dumps[0]["children"]...
//   Steps go through boxhost's own step driver, on the host's main loop, with a bounded wait
//   (RunOptions::timeoutSeconds). A wait that times out ends the run (the window is closed)
//   and run.problem names the step. A step text that does not parse throws at once.
//
// Running the boxhost program (boxhostprocess.h)
//   auto got = runBoxhost({"--var", box.path(), "--step", "press green",
//   testPlugin("frameplugin")}); got.status (exit status), got.out, got.err, got.jsonLines() The
//   run is bounded (boundSeconds); a run cut off there has timedOut set and status -1.
//
// Giving the process back as it was found (scopedenv.h, scopeddirectory.h)
//   The test main fails a case that leaves the working directory, the environment, signal
//   dispositions or the signal mask changed (processstate.h). Change them through these:
//   ScopedEnv path("PATH", "/nonexistent");   // PATH as it was once path goes
//   ScopedEnv language("LANGUAGE");           // whatever sets it, it is restored
//   ScopedDirectory here(box.path());          // the working directory, for as long as here
//
// What a case leaves in the background (orphanfence.h)
//   A program whose cases start processes that outlive their window ("script &") adopts its
//   orphans, once, at file scope:  const bool adopted = testsupport::adoptOrphans();
//   The test main then waits after each case until all it started has ended, and fails the case,
//   naming and killing what is left, when that takes too long.
//
// Bounded waits (eventually.h, waitscale.h)
//   eventually([&] { return runningInGroup(group).empty(); })  // true once it held; bound 5 s
//   Every bound of the support (runPlugin's steps, runBoxhost, eventually) is widened by the one
//   factor waitScale(); a --timeout that must hold is given as timeoutArgument(5).
//
// Processes (processes.h)
//   processRuns(pid)            false once it exited (a zombie does not run)
//   runningInGroup(pgid)        what is left of a script's process group
//
// What boxhost keeps to itself (livetimers.h, rowtext.h; include them where needed)
//   liveTimers()                 the toolkit's timers, such as a plugin window's, oldest first
//   rowText(grid, row)           a row of the terminal painter's cells as text
//
// Tables of cases (casename.h)
//   INSTANTIATE_TEST_SUITE_P(Suite, Table, testing::Values(...), CaseName());
//   names each case by its "name" field; give gtest_discover_tests NO_PRETTY_VALUES so that
//   ctest shows those names too.
//
// Where things are built (buildpaths.h)
//   builtPlugin("gprs_demand")   <build>/plugins/gprs_demand.so, the deliverables
//   testPlugin("frameplugin")    <build>/tests/plugins/frameplugin.so, test-only plugins
//   boxhostPath()                the boxhost program
//   boxhostCommand()             how to start it (under the emulator, in a build for the box)
#pragma once

#include "boxhostprocess.h"
#include "buildpaths.h"
#include "casename.h"
#include "eventually.h"
#include "orphanfence.h"
#include "pluginrun.h"
#include "processes.h"
#include "sandboxfiles.h"
#include "scopeddirectory.h"
#include "scopedenv.h"
#include "scratchdir.h"
#include "waitscale.h"
