// The box build's own check of a linked plugin's symbol versions (cmake/CheckBoxRuntime.cmake):
// a limit below what the plugin needs fails with the plugin, the symbol and its version, and
// takes the plugin away so that nobody installs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "casename.h"
#include "runcommand.h"
#include "scratchdir.h"

namespace fs = std::filesystem;

namespace {

const std::string defaultLimits = BOX_RUNTIME_LIMITS;

struct LimitCase {
    const char *name;
    std::string limits;
    // Empty for a plugin that passes; else the words of the message.
    std::vector<std::string> message;
};

class RuntimeCheck : public ::testing::TestWithParam<LimitCase> {};

// The plugin of a build without optimisation, which calls the most into libstdc++.
TEST_P(RuntimeCheck, JudgesAPluginByItsLimits)
{
    const LimitCase &check = GetParam();
    testsupport::ScratchDir dir;
    const fs::path plugin = dir / "gprs_connect.so";
    fs::copy_file(BOX_UNOPTIMISED_PLUGIN, plugin);
    const auto outcome = box::runProgram({BOX_CMAKE, "-DPLUGIN=" + plugin.string(),
                                          ("-DREADELF=" BOX_READELF), ("-DCXXFILT=" BOX_CXXFILT),
                                          "-DLIMITS=" + check.limits, "-P", BOX_CHECK_SCRIPT});
    if (check.message.empty()) {
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(fs::exists(plugin));
        return;
    }
    EXPECT_NE(outcome.status, 0);
    for (const auto &word : check.message)
        EXPECT_NE(outcome.err.find(word), std::string::npos) << word << " in\n" << outcome.err;
    EXPECT_FALSE(fs::exists(plugin));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RuntimeCheck,
    ::testing::Values(LimitCase{"theDefaults", defaultLimits, {}},
                      LimitCase{"anOlderLibstdcxx",
                                "GLIBC=2.5|GLIBCXX=3.4.20|CXXABI=1.3.9|GCC=4.2.0",
                                {"gprs_connect.so would not load", "std::__cxx11::basic_string<",
                                 "needs GLIBCXX_3.4.21, newer than GPRSLINK_BOX_GLIBCXX (3.4.20)"}},
                      LimitCase{"anOlderCxxabi",
                                "GLIBC=2.5|GLIBCXX=3.4.21|CXXABI=1.3.8|GCC=4.2.0",
                                {"needs CXXABI_1.3.9, newer than GPRSLINK_BOX_CXXABI (1.3.8)"}},
                      LimitCase{"aLoaderWithoutGnuHash",
                                "GLIBC=2.4|GLIBCXX=3.4.21|CXXABI=1.3.9|GCC=4.2.0",
                                {"only a .gnu.hash table", "GPRSLINK_BOX_GLIBC (2.4)",
                                 "--hash-style=both"}},
                      LimitCase{"aFamilyWithoutALimit",
                                "GLIBC=2.5|GLIBCXX=3.4.21|CXXABI=1.3.9",
                                {"needs GCC_3.0, and no GPRSLINK_BOX_GCC is set"}}),
    testsupport::CaseName());

// The check runs as part of the build: a box build whose limit is too low fails to build.
TEST(RuntimeCheckInTheBuild, FailsTheBuildOfAPluginThatNeedsTooMuch)
{
    testsupport::ScratchDir dir;
    const std::string tree = dir / "tree";
    box::runCommand(
        {BOX_CMAKE, "-S", BOX_SOURCE_DIR, "-B", tree, "-G", "Ninja",
         ("-DCMAKE_TOOLCHAIN_FILE=" BOX_SOURCE_DIR "/cmake/toolchain-powerpc-linux-gnu.cmake"),
         "-DGPRSLINK_BUILD_HOST=OFF", "-DGPRSLINK_BOX_GLIBCXX=3.4.20"},
        {"CXXFLAGS=", "LDFLAGS="});
    const auto build = box::runProgram({BOX_CMAKE, "--build", tree, "--target", "gprs_demand"});
    EXPECT_NE(build.status, 0);
    const std::string printed = build.out + build.err;
    EXPECT_NE(printed.find("gprs_demand.so would not load on the box"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("needs GLIBCXX_3.4.21, newer than GPRSLINK_BOX_GLIBCXX (3.4.20)"),
              std::string::npos)
        << printed;
    EXPECT_FALSE(fs::exists(tree + "/plugins/gprs_demand.so"));
}

} // namespace
