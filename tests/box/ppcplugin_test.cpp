// The PowerPC plugins as a loader sees them: file type, exports, imports and runtime versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "boxplugins.h"

namespace {

class PpcPlugin : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        m_path = box::treeUnderTest("BOX_PLUGIN_DIR") + "/" + GetParam() + ".so";
        m_file = std::make_unique<box::ElfFile>(BOX_READELF, m_path);
    }

    std::string m_path;
    std::unique_ptr<box::ElfFile> m_file;
};

TEST_P(PpcPlugin, IsA32BitBigEndianPowerPcSharedObject)
{
    EXPECT_EQ(m_file->elfClass(), "ELF32");
    EXPECT_EQ(m_file->data(), "2's complement, big endian");
    EXPECT_EQ(m_file->machine(), "PowerPC");
    EXPECT_EQ(m_file->type().rfind("DYN ", 0), 0u) << m_file->type();
}

TEST_P(PpcPlugin, ExportsOnlyItsEntry)
{
    box::expectOnlyEntryExported(*m_file);
}

TEST_P(PpcPlugin, NeedsNoLibraryButTheRuntime)
{
    // The toolkit and libsigc++ are already in the host process; naming them here would tie
    // the plugin to one file name of them.
    const std::set<std::string> runtime = {"libc.so.6", "libm.so.6", "libstdc++.so.6",
                                           "libgcc_s.so.1", "ld.so.1"};
    for (const auto &library : m_file->needed())
        EXPECT_TRUE(runtime.count(library)) << "NEEDED " << library;
}

// A name as the demangler writes it, with the word-sized integers of a 64-bit build machine
// written as the box's 32-bit ones.
std::string boxWordSized(std::string name)
{
    for (auto at = name.find("unsigned long"); at != std::string::npos;
         at = name.find("unsigned long", at))
        name.replace(at, 13, "unsigned int");
    return name;
}

// What libsigc++-3.0 exports, demangled.
const std::set<std::string> &sigcExports()
{
    static const std::set<std::string> names = [] {
        std::set<std::string> exported;
        const box::ElfFile library(BOX_READELF, BOX_SIGC_LIBRARY);
        for (const auto &s : library.dynamicSymbols())
            if (s.defined)
                exported.insert(boxWordSized(box::demangled(s.name)));
        return exported;
    }();
    return names;
}

// The box's host process resolves every import: its toolkit classes, the libsigc++-3.0 it
// links, and the C and C++ runtime. A plugin takes from all three and from nothing else, and
// what it takes from libsigc++ is what that library exports.
TEST_P(PpcPlugin, ImportsExactlyFromTheToolkitLibsigcAndTheRuntime)
{
    std::set<box::SymbolOrigin> origins;
    for (const auto &s : m_file->dynamicSymbols()) {
        if (s.defined)
            continue;
        const auto origin = box::originOf(s, box::host());
        origins.insert(origin);
        const std::string name = box::demangled(s.name);
        EXPECT_NE(origin, box::SymbolOrigin::stray)
            << "unresolvable on the box: " << name << (s.version.empty() ? "" : "@" + s.version);
        if (origin == box::SymbolOrigin::sigc) {
            EXPECT_TRUE(sigcExports().count(boxWordSized(name)))
                << "libsigc++-3.0 (" BOX_SIGC_LIBRARY ") exports no " << name;
        }
    }
    EXPECT_EQ(origins,
              (std::set<box::SymbolOrigin>{box::SymbolOrigin::hostToolkit, box::SymbolOrigin::sigc,
                                           box::SymbolOrigin::runtime}));
}

// The limits of the box build's own check (GPRSLINK_BOX_GLIBC and the like), as FAMILY=VERSION
// words separated by "|". Their defaults are our own choice, not facts about a box. They keep a
// change from raising the plugins' requirements unnoticed. docs/image-building.md lists them too.
std::map<std::string, std::string> runtimeCeiling()
{
    std::map<std::string, std::string> ceiling;
    std::istringstream in(BOX_RUNTIME_LIMITS);
    for (std::string limit; std::getline(in, limit, '|');) {
        const auto equals = limit.find('=');
        ceiling[limit.substr(0, equals)] = limit.substr(equals + 1);
    }
    return ceiling;
}

// This reads the file with the suite's own ELF reader, apart from the build's check.
TEST_P(PpcPlugin, RequiresNoRuntimeNewerThanWeSupport)
{
    const auto ceiling = runtimeCeiling();
    std::map<std::string, std::string> highest;
    // No symbol version records this: glibc's loader reads .gnu.hash only since 2.5.
    const auto &sections = m_file->sections();
    if (std::find(sections.begin(), sections.end(), ".hash") == sections.end())
        highest["GLIBC"] = "2.5";
    for (const auto &v : m_file->neededVersions()) {
        const std::string family = box::versionFamily(v.name);
        ASSERT_TRUE(ceiling.count(family)) << v.library << " version " << v.name;
        const std::string number = v.name.substr(family.size() + 1);
        // GLIBC_PRIVATE and the like are no interface a box's runtime promises.
        ASSERT_EQ(number.find_first_not_of("0123456789."), std::string::npos)
            << v.library << " version " << v.name;
        if (!highest.count(family) || box::versionLater(number, highest[family]))
            highest[family] = number;
    }
    std::string report = GetParam() + ".so requires";
    for (const auto &[family, number] : highest) {
        report += " " + family + "_" + number;
        EXPECT_FALSE(box::versionLater(number, ceiling.at(family)))
            << family << "_" << number << " is newer than " << family << "_" << ceiling.at(family);
    }
    std::cout << report << "\n";
    RecordProperty("runtime", report);
}

INSTANTIATE_TEST_SUITE_P(Delivered, PpcPlugin, ::testing::ValuesIn(box::pluginNames()),
                         box::PluginName());

} // namespace
