// The packaged scripts on a running box: dpkg installs gprslink-scripts into the test's private
// /var, the link comes up against the simulated modem, and then an upgrade keeps it, removal
// hangs it up, and purge clears what the box made.
#include <gmock/gmock.h>

#include <filesystem>

#include "simulatedbox.h"

using namespace testsupport;
using namespace testing;
namespace fs = std::filesystem;

namespace {

const std::string newScripts = GPRSLINK_FEED_DIR "/gprslink-scripts_" GPRSLINK_VERSION "_all.ipk";
const std::string oldScripts =
    GPRSLINK_OLD_FEED_DIR "/gprslink-scripts_" GPRSLINK_OLD_VERSION "_all.ipk";

class PackagedScripts : public SimulatedBox {
protected:
    void SetUp() override
    {
        SimulatedBox::SetUp();
        // The package brings the scripts and gprs.conf; the owner then fills that in.
        fs::remove_all("/var/script");
        fs::remove("/var/etc/gprs.conf");
        for (const char *dir : {"/var/lib/dpkg/updates", "/var/lib/dpkg/info", "/var/log"})
            fs::create_directories(dir);
        writeFile("/var/lib/dpkg/status", "");
        // The scripts dpkg installs must go nowhere but into this test's private /var.
        for (const auto &ipk : {oldScripts, newScripts}) {
            const auto listing = runCommand({"dpkg-deb", "--contents", ipk});
            ASSERT_EQ(listing.status, 0) << listing.err;
            EXPECT_THAT(listing.out, Not(ContainsRegex(" \\./[^v]"))) << ipk;
        }
        ASSERT_TRUE(dpkg({"--install", oldScripts}));
        configure("");
    }

    // Runs dpkg on the private /var: the files of gprslink-scripts all lie there, and the
    // maintainer scripts run with it, as on a box.
    static AssertionResult dpkg(const std::vector<std::string> &args)
    {
        std::vector<std::string> argv{"dpkg", "--force-unsafe-io", "--log=/var/log/dpkg.log"};
        argv.insert(argv.end(), args.begin(), args.end());
        // dpkg wants its helpers on PATH; the stub pppd stays first.
        const ScopedEnv path("PATH", "/var/bin:/usr/sbin:/usr/bin:/sbin:/bin");
        const auto run = runCommand(argv, 60);
        return run.status == 0 ? AssertionSuccess()
                               : AssertionFailure() << run.out << run.err << run.startError;
    }
};

TEST_F(PackagedScripts, AnUpgradeKeepsTheLinkAndRemovalHangsItUp)
{
    EXPECT_THAT(connect(), Contains("connected, address 10.64.37.112"));
    ASSERT_EQ(runningPppds(), 1);
    writeFile("/var/etc/.demandppp", "");
    const auto settings = readFile("/var/etc/gprs.conf");

    ASSERT_TRUE(dpkg({"--install", newScripts}));
    EXPECT_EQ(runningPppds(), 1);
    EXPECT_TRUE(fs::exists("/var/etc/.demandppp"));
    EXPECT_EQ(readFile("/var/etc/gprs.conf"), settings);

    ASSERT_TRUE(dpkg({"--remove", "gprslink-scripts"}));
    EXPECT_TRUE(eventually([] { return runningPppds() == 0; }, scriptBoundMs));
    EXPECT_FALSE(fs::exists("/var/script/gprs_script.sh"));
    EXPECT_TRUE(fs::exists("/var/etc/.demandppp"));
    EXPECT_TRUE(fs::exists("/var/run/gprs"));

    ASSERT_TRUE(dpkg({"--purge", "gprslink-scripts"}));
    EXPECT_FALSE(fs::exists("/var/run/gprs"));
    EXPECT_FALSE(fs::exists("/var/etc/.demandppp"));
    EXPECT_FALSE(fs::exists("/var/etc/gprs.conf"));
}

TEST_F(PackagedScripts, RemovalDisarmsDialOnDemand)
{
    ASSERT_TRUE(dpkg({"--install", newScripts}));
    writeFile("/var/etc/.demandppp", "");
    ASSERT_EQ(script("gprsdemand_script.sh", "start").status, 0);
    ASSERT_TRUE(eventually([] { return runningPppds() == 1; }, scriptBoundMs));

    ASSERT_TRUE(dpkg({"--remove", "gprslink-scripts"}));
    EXPECT_TRUE(eventually([] { return runningPppds() == 0; }, scriptBoundMs));
}

} // namespace
