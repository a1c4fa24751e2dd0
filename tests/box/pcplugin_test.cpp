// The plugins of this PC build keep the same export rule as the box's: a host that loads one
// must find plugin_exec and nothing else that could clash with its own symbols.
#include <gtest/gtest.h>

#include "boxplugins.h"

namespace {

class PcPlugin : public ::testing::TestWithParam<std::string> {};

TEST_P(PcPlugin, ExportsOnlyItsEntry)
{
    const box::ElfFile file(BOX_READELF, std::string(BOX_PC_PLUGIN_DIR) + "/" + GetParam() + ".so");
    box::expectOnlyEntryExported(file);
}

INSTANTIATE_TEST_SUITE_P(Delivered, PcPlugin, ::testing::ValuesIn(box::pluginNames()),
                         box::PluginName());

} // namespace
