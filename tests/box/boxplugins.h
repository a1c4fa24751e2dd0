// The facts the box tests share: the delivered plugins' names, the names the host exports, the
// box build under test, and the export rule every plugin library keeps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "elffile.h"
#include "symbolorigin.h"

namespace box {

// The delivered plugins, "gprs_connect" and so on, without the ".so".
inline std::vector<std::string> pluginNames()
{
    std::vector<std::string> names;
    std::istringstream in(BOX_PLUGINS);
    for (std::string name; in >> name;)
        names.push_back(name);
    return names;
}

// The box build tree (BOX_BUILD_DIR) or plugin directory (BOX_PLUGIN_DIR) under test: ctest
// runs the same checks on each box build it knows and names the build in the environment.
inline std::string treeUnderTest(const char *variable)
{
    const char *value = std::getenv(variable);
    if (!value || !*value)
        throw std::runtime_error(std::string(variable) +
                                 " names no box build: run these tests through ctest");
    return value;
}

inline const HostNames &host()
{
    static const HostNames names = parseHostNames(BOX_HOST_NAMES);
    return names;
}

// The library exports its entry and nothing else: the only defined dynamic symbol that another
// object can bind to is plugin_exec, a global function without a version.
inline void expectOnlyEntryExported(const ElfFile &file)
{
    std::vector<ElfFile::Symbol> exported;
    for (const auto &s : file.dynamicSymbols())
        if (s.defined && s.binding != "LOCAL")
            exported.push_back(s);
    ASSERT_EQ(exported.size(), 1u) << [&] {
        std::string names;
        for (const auto &s : exported)
            names += " " + demangled(s.name);
        return "exported:" + names;
    }();
    EXPECT_EQ(exported[0].name, "plugin_exec");
    EXPECT_EQ(exported[0].type, "FUNC");
    EXPECT_EQ(exported[0].binding, "GLOBAL");
}

// A plugin as it goes into a box image: a PowerPC library stripped of its symbol table and
// debugging information, still with what the loader needs.
inline void expectStrippedPlugin(const std::string &path)
{
    const ElfFile file(BOX_READELF, path);
    for (const auto &section : file.sections()) {
        EXPECT_NE(section, ".symtab") << path;
        EXPECT_NE(section.rfind(".debug", 0), 0u) << path << ": " << section;
    }
    EXPECT_EQ(file.machine(), "PowerPC") << path;
    expectOnlyEntryExported(file);
}

// Names each case of a table of plugins by the plugin's name, as it stands.
struct PluginName {
    std::string operator()(const ::testing::TestParamInfo<std::string> &info) const
    {
        return info.param;
    }
};

} // namespace box
