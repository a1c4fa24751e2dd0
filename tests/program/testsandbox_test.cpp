// The test processes themselves: whatever a test program is started with, its arguments and
// environment included, it runs in a fresh /var of its own, and nothing it does there reaches
// the /var of whoever started it.
#include <gtest/gtest.h>

#include <glibmm/spawn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "freshvarrun.h"
#include "testsupport.h"

using namespace testsupport;

namespace {

// The names the test and bench programs once took a private /var's place from.
const std::vector<std::string> oldMarkers = {"GPRSLINK_TEST_PRIVATE_VAR",
                                             "GPRSLINK_BENCH_PRIVATE_VAR"};

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// This test program once more with args, the markers set to marker.
Outcome runSelf(const std::vector<std::string> &args, const std::string &marker)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        // Not this run's sharding or output settings.
        if (std::string(*e).rfind("GTEST_", 0) != 0)
            env.push_back(*e);
    for (const auto &name : oldMarkers)
        env.push_back(name + "=" + marker);
    std::vector<std::string> argv = {"/proc/self/exe"};
    argv.insert(argv.end(), args.begin(), args.end());
    Outcome got;
    int wait = 0;
    Glib::spawn_sync("", argv, env, Glib::SpawnFlags::DEFAULT, {}, &got.out, &got.err, &wait);
    got.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return got;
}

TEST(TestSandbox, VarIsAFreshMountOfThisProcesssOwn)
{
    EXPECT_TRUE(boxhost::privateVarInPlace());
    EXPECT_TRUE(std::filesystem::is_empty("/var"));
    // What a test leaves in /var is the next one's problem only within this process.
    writeFile("/var/etc/.demandppp", "");
}

TEST(TestSandbox, ArgumentsAndMarkersCannotLeadARunToTheCallersVar)
{
    writeFile("/var/sentinel", "kept");
    writeFile("/var/etc/sentinel", "kept");
    ScratchDir elsewhere;
    std::filesystem::create_directory_symlink("/var", elsewhere / "var");
    const std::string check = "--gtest_filter=TestSandbox.VarIsAFreshMountOfThisProcesssOwn";
    struct RunCase {
        std::vector<std::string> args;
        std::string marker;
        bool ranTheCheck;
    };
    const RunCase cases[] = {
        {{"--gtest_list_tests=0", check}, "/var", true},
        {{"--gtest_list_tests=f", check}, elsewhere / "var", true},
        {{"--gtest_list_tests=false", check}, "/", true},
        {{"--gtest_list_tests", check}, "/var", false},
        {{check}, elsewhere.path(), true},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.args.front() + " with the markers at " + each.marker);
        const auto got = runSelf(each.args, each.marker);
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(got.out.find("1 test from 1 test suite ran") != std::string::npos,
                  each.ranTheCheck)
            << got.out;
    }
    EXPECT_EQ(readFile("/var/sentinel"), "kept");
    EXPECT_EQ(readFile("/var/etc/sentinel"), "kept");
    EXPECT_FALSE(std::filesystem::exists("/var/etc/.demandppp"));
}

} // namespace
