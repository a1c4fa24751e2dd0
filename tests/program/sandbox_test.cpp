// --var: the directory really lies over /var for boxhost and what it starts, the rest stays, and
// a sandbox that cannot be set up is told apart from the program's own exit status.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <optional>

#include "boxhostchild.h"
#include "eventually.h"
#include "testsupport.h"

using namespace testsupport;

namespace {

const std::string framePlugin = testPlugin("frameplugin");

TEST(varSandbox, thePluginIsLoadedFromTheDirectoryLaidOverVar)
{
    scratchDir box;
    std::filesystem::copy_file(framePlugin, box / "frame.so");

    const auto inside = runBoxhost({"--var", box.path(), "--step", "press green", "/var/frame.so"});
    EXPECT_EQ(inside.status, 0) << inside.err;

    // The test's own /var has no such file: the same command line without --var cannot load it.
    const auto outside = runBoxhost({"--step", "press green", "/var/frame.so"});
    EXPECT_EQ(outside.status, 2);
}

TEST(varSandbox, aRelativeDirectoryAndPluginPathWork)
{
    scratchDir box;
    std::filesystem::copy_file(framePlugin, box / "frame.so");
    const scopedDirectory here(box.path());
    const auto got = runBoxhost({"--var", ".", "--step", "press green", "frame.so"});
    EXPECT_EQ(got.status, 0) << got.err;
}

TEST(varSandbox, scriptsThePluginStartsSeeTheDirectory)
{
    const std::string connect = builtPlugin("gprs_connect");
    if (!readFile(connect))
        GTEST_SKIP() << "no " << connect;
    scratchDir box;
    writeScript(box / "script/gprs_script.sh",
                "#!/bin/sh\necho \"$1\" >> /var/calls\necho connected to the network\n");

    const auto got = runBoxhost({"--var", box.path(), "--step", "wait-text connected to the",
                                 "--step", "press green", connect});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(readFile(box / "calls"), "start\n");
    EXPECT_FALSE(readFile("/var/calls")) << "the script wrote to the wrong /var";
}

TEST(varSandbox, theProgramsOwnExitStatusComesThrough)
{
    scratchDir box;
    const auto timedOut = runBoxhost(
        {"--var", box.path(), "--timeout", "0.3", "--step", "wait-text never", framePlugin});
    EXPECT_EQ(timedOut.status, 3) << timedOut.err;
    EXPECT_NE(timedOut.err.find("step 1 \"wait-text never\" timed out"), std::string::npos);

    const auto nonZero =
        runBoxhost({"--var", box.path(), "--step", "press green", testPlugin("oddplugin")});
    EXPECT_EQ(nonZero.status, 1) << nonZero.err;
}

// The boxhost outside the sandbox lays the directory over /var and waits on glib's loop, nothing
// more: the toolkit, the program and the plugin are loaded by the boxhost inside alone.
TEST(varSandbox, theOuterBoxhostLoadsNeitherTheToolkitNorThePlugin)
{
    const std::string connect = builtPlugin("gprs_connect");
    if (!readFile(connect))
        GTEST_SKIP() << "no " << connect;
    scratchDir box;
    writeScript(box / "script/gprs_script.sh", "#!/bin/sh\n[ \"$1\" = start ] || exit 0\n"
                                               "echo $$ > /var/script.pid\nexec sleep 60\n");
    programtest::boxhostChild run(
        {"--var", box.path(), "--timeout", "60", "--step", "sleep 60000", connect});
    ASSERT_TRUE(
        plugintest::eventually([&] { return programtest::pidIn(box / "script.pid") != 0; }, 30000))
        << run.err();

    const auto maps = readFile("/proc/" + std::to_string(run.pid()) + "/maps");
    ASSERT_TRUE(maps);
    for (const char *library : {"libboxhost-classes", "libboxhost-program", "libcairo", "libpango",
                                "libncurses", "libgtk", "gprs_connect"})
        EXPECT_EQ(maps->find(library), std::string::npos) << library << " loaded outside";
    ::kill(run.pid(), SIGTERM);
    EXPECT_EQ(run.exitStatus(), 128 + SIGTERM) << run.err();
}

struct setupCase {
    const char *name;
    const char *says;
};

class varSetupFailure : public testing::TestWithParam<setupCase> {};

TEST_P(varSetupFailure, exitsTwoAndSaysSo)
{
    scratchDir box;
    std::string varDir = box.path();
    const std::string which = GetParam().name;
    if (which == "missingDirectory")
        varDir = box / "missing";
    if (which == "aFileInsteadOfADirectory") {
        writeFile(box / "file", "");
        varDir = box / "file";
    }
    const scopedEnv path("PATH");
    if (which == "noBubblewrap")
        setenv("PATH", "/nonexistent", 1);
    std::optional<scopedDirectory> here;
    if (which == "currentDirectoryHiddenByTheSandbox") {
        // Under /var, so that it does not exist once box lies over /var.
        std::filesystem::create_directories("/var/work");
        here.emplace("/var/work");
    }

    // /var, by any name: this test's /var is its own, and the frame plugin touches nothing, so
    // even a refusal that failed could not reach the machine's.
    if (which == "theMachinesVar")
        varDir = "/var";
    if (which == "varByAnotherName")
        varDir = "//var/../var/.";
    if (which == "aLinkToVar") {
        std::filesystem::create_directory_symlink("/var", box / "link");
        varDir = box / "link";
    }
    if (which == "deletedWorkingDirectory") {
        std::filesystem::create_directories(box / "gone");
        here.emplace(box / "gone");
        std::filesystem::remove(box / "gone");
    }

    const auto got = runBoxhost({"--var", varDir, "--step", "press green", framePlugin});
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_NE(got.err.find(GetParam().says), std::string::npos) << got.err;
}

INSTANTIATE_TEST_SUITE_P(
    boxhost, varSetupFailure,
    testing::Values(setupCase{"missingDirectory", "no directory"},
                    setupCase{"aFileInsteadOfADirectory", "no directory"},
                    setupCase{"noBubblewrap", "cannot start bwrap"},
                    setupCase{"currentDirectoryHiddenByTheSandbox", "bwrap could not lay"},
                    setupCase{"theMachinesVar", "/var is /var itself"},
                    setupCase{"varByAnotherName", "is /var itself"},
                    setupCase{"aLinkToVar", "link is /var itself"},
                    setupCase{"deletedWorkingDirectory", "the current directory no longer exists"}),
    caseName());

} // namespace

namespace {

// What every behaviour test relies on: its process starts with a /var of its own, empty.
TEST(testProcess, startsWithAFreshEmptyVar)
{
    EXPECT_TRUE(std::filesystem::is_empty("/var"));
    writeFile("/var/mine", "x");
    EXPECT_EQ(readFile("/var/mine"), "x");
}

} // namespace
