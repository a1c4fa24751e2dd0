// The three deliverables in the boxhost program itself, as a person at the command line runs
// them: a directory of their own mounted on /var, steps given as options, one JSON line a dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "systemscripts.h"
#include "testsupport.h"

using namespace testsupport;
using namespace plugintest;

namespace {

// boxhost's arguments: the sandbox, each step as a --step option, then the plugin.
std::vector<std::string> arguments(const ScratchDir &box, const std::vector<std::string> &steps,
                                   const std::string &plugin)
{
    std::vector<std::string> args = {"--var", box.path()};
    for (const auto &step : steps) {
        args.push_back("--step");
        args.push_back(step);
    }
    args.push_back(builtPlugin(plugin));
    return args;
}

TEST(InBoxhost, TheConnectWindowShowsTheScriptAndCloses)
{
    ScratchDir box;
    writeLinkScript("echo 'connection is up'", "", box.path());
    const auto got =
        runBoxhost(arguments(box, {"wait-hidden abort", "dump", "press green"}, "gprs_connect"));
    ASSERT_EQ(got.status, 0) << got.err;
    const auto dumps = got.jsonLines();
    ASSERT_EQ(dumps.size(), 1u) << got.out;
    EXPECT_EQ(dumps[0]["children"][0]["text"], "Status:\nconnecting.\nconnection is up\n");
    EXPECT_EQ(linkScriptCalls(box.path()), std::vector<std::string>{"start"});
}

TEST(InBoxhost, TheDisconnectWindowOffersCloseOnceTheScriptHasEnded)
{
    ScratchDir box;
    writeLinkScript("", "echo 'the link is down'", box.path());
    const auto got =
        runBoxhost(arguments(box, {"wait-shown close", "dump", "press green"}, "gprs_disconnect"));
    ASSERT_EQ(got.status, 0) << got.err;
    const auto dumps = got.jsonLines();
    ASSERT_EQ(dumps.size(), 1u) << got.out;
    EXPECT_EQ(dumps[0]["children"][0]["text"], "Status:\ndisconnect...\nthe link is down\n");
    EXPECT_EQ(linkScriptCalls(box.path()), std::vector<std::string>{"stop"});
}

TEST(InBoxhost, TheDemandWindowStoresTheSwitchInTheDirectoryOverVar)
{
    ScratchDir box;
    writeDemandScript("", box.path());
    std::filesystem::create_directories(box / "etc");
    const auto got = runBoxhost(arguments(box, {"press ok", "dump", "press green"}, "gprs_demand"));
    ASSERT_EQ(got.status, 0) << got.err;
    const auto dumps = got.jsonLines();
    ASSERT_EQ(dumps.size(), 1u) << got.out;
    EXPECT_EQ(dumps[0]["children"][0]["checked"], true);
    EXPECT_TRUE(std::filesystem::exists(box / "etc/.demandppp"));
    // The test's own /var is untouched.
    EXPECT_FALSE(std::filesystem::exists(demandMarkerPath));
}

} // namespace
