// Plugins built with GPRSLINK_TOOLKIT_DIR run in a host whose layouts differ from boxhost's.
#include <gtest/gtest.h>

#include "testsupport.h"

using namespace testsupport;

namespace {

// Initialised before main() starts the tests, so the adoption already holds when the first case
// runs a script.
const bool orphansAdopted = adoptOrphans();

// name also selects the library to load, as in "gprs_" + name + ".so"; printed must equal the
// host's whole standard output.
struct PortCase {
    const char *name;
    const char *printed;
    bool writesMarker;
};

class OtherHost : public testing::TestWithParam<PortCase> {};

TEST_P(OtherHost, RunsThePluginBuiltAgainstItsHeaders)
{
    const PortCase &c = GetParam();
    writeScript("/var/script/gprs_script.sh", "#!/bin/sh\necho \"called with $1\"\n");
    writeScript("/var/script/gprsdemand_script.sh", "#!/bin/sh\n");
    writeFile("/var/etc/gprs.conf", "");
    const auto got =
        runCommand({OTHER_HOST, std::string(OTHER_PLUGIN_DIR "/gprs_") + c.name + ".so"});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, c.printed);
    EXPECT_EQ(readFile("/var/etc/.demandppp").has_value(), c.writesMarker);
}

// The link script echoes its argument, so "called with start" or "called with stop" shows both
// which call the plugin made and that the output reached its label. Only the demand case leaves
// the marker file.
const PortCase cases[] = {
    {"connect", "10,10[Status:\nconnecting.\ncalled with start\n]150,270[close]0,320[] closed",
     false},
    {"disconnect", "10,10[Status:\ndisconnect...\ncalled with stop\n]10,270[close]0,320[] closed",
     false},
    {"demand", "10,20[Enable demand GPRS]10,270[close]0,320[] closed", true},
};

INSTANTIATE_TEST_SUITE_P(Each, OtherHost, testing::ValuesIn(cases), CaseName());

} // namespace
