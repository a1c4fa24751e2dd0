// The test processes themselves: a marker for the private /var that does not name the directory
// really laid over /var must stop them before any test touches /var.
#include <gtest/gtest.h>

#include <glibmm/spawn.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport.h"

using namespace testsupport;

namespace {

constexpr const char *marker = "GPRSLINK_TEST_PRIVATE_VAR";

struct outcome {
    int status = -1;
    std::string err;
};

// This test program once more, running no test, with marker set to value.
outcome runSelfWithMarker(const std::string &value)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::string(*e).rfind(std::string(marker) + "=", 0) != 0)
            env.push_back(*e);
    env.push_back(std::string(marker) + "=" + value);
    outcome got;
    std::string out;
    int wait = 0;
    Glib::spawn_sync("", {"/proc/self/exe", "--gtest_filter=noSuchSuite.*"}, env,
                     Glib::SpawnFlags::DEFAULT, {}, &out, &got.err, &wait);
    got.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return got;
}

TEST(testSandbox, aMarkerThatDoesNotNameTheDirectoryOverVarStopsTheRun)
{
    writeFile("/var/sentinel", "kept");
    scratchDir elsewhere;
    for (const std::string &value : {elsewhere.path(), std::string("/var"), std::string("/")}) {
        SCOPED_TRACE(value);
        const auto got = runSelfWithMarker(value);
        EXPECT_EQ(got.status, 1);
        EXPECT_NE(got.err.find("refusing"), std::string::npos) << got.err;
    }
    EXPECT_EQ(readFile("/var/sentinel"), "kept");
}

TEST(testSandbox, theRealMarkerLetsTheRunGoOn)
{
    const char *mine = std::getenv(marker);
    ASSERT_NE(mine, nullptr) << "this test process runs in the sandbox";
    const auto got = runSelfWithMarker(mine);
    EXPECT_EQ(got.status, 0) << got.err;
}

} // namespace
