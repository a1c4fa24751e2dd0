// The toolchain decides how the plugins are hardened, with either generator and wherever it puts
// its flags. sdk-flagcheck.h checks the flags that leave no trace in the ELF file.
#include <gtest/gtest.h>

#include <algorithm>

#include "boxplugins.h"
#include "casename.h"

namespace {

// One build tree below BOX_TREES_DIR and what its plugins must show.
struct BuildCase {
    const char *name;
    const char *tree;
    bool hardened;
    unsigned long pageBytes;
};

class ToolchainFlags : public ::testing::TestWithParam<BuildCase> {};

TEST_P(ToolchainFlags, ReachEveryPlugin)
{
    const BuildCase &build = GetParam();
    for (const auto &plugin : box::pluginNames()) {
        SCOPED_TRACE(plugin);
        const box::ElfFile file(BOX_READELF, std::string(BOX_TREES_DIR "/") + build.tree +
                                                 "/plugins/" + plugin + ".so");
        const auto &symbols = file.dynamicSymbols();
        // Code compiled with the stack protector calls __stack_chk_fail when a canary is damaged,
        // so that name among the dynamic symbols is the trace the option leaves.
        const bool stackProtector = std::any_of(symbols.begin(), symbols.end(), [](const auto &s) {
            return s.name == "__stack_chk_fail";
        });
        // Equality checks both directions: the unhardened tree must lack all four traces, so a
        // build that hardened its plugins against the toolchain's choice fails here too.
        EXPECT_EQ(file.hasSegment("GNU_RELRO"), build.hardened);
        EXPECT_EQ(file.bindsNow(), build.hardened);
        EXPECT_EQ(stackProtector, build.hardened);
        EXPECT_EQ(file.hasSegment("GNU_EH_FRAME"), build.hardened) << "unwind tables";
        // The expected alignment is 0x1000 (4 KiB) for the hardened trees and 0x10000 (64 KiB) for
        // the other one.
        EXPECT_EQ(file.loadAlignment(), build.pageBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, ToolchainFlags,
                         ::testing::Values(BuildCase{"preset", "box-ppc", true, 0x1000},
                                           BuildCase{"sdkWithNinja", "box-sdk", true, 0x1000},
                                           BuildCase{"sdkWithMake", "box-sdk-make", true, 0x1000},
                                           BuildCase{"unhardenedSdkAndDefaultPages", "box-sdk-env",
                                                     false, 0x10000}),
                         testsupport::CaseName());

} // namespace
