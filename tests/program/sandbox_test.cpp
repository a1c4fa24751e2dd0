// --var mounts the directory on /var for boxhost and its scripts, and refuses a directory that
// would expose the machine's own files.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "boxhostchild.h"
#include "eventually.h"
#include "testplugins.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::framePlugin;

namespace {

// The cases that run the real connect plugin, in a directory of their own.
class VarConnect : public testing::Test {
protected:
    void SetUp() override
    {
        if (!readFile(m_connect))
            GTEST_SKIP() << "no " << m_connect;
    }

    const std::string m_connect = builtPlugin("gprs_connect");
    ScratchDir m_box;
};

// Once the directory is mounted, a path below /var would name another file than the caller's.
TEST(VarSandbox, APluginBelowVarIsRefusedAndTheDirectorysCopyLoadsByItsOwnPath)
{
    ScratchDir box;
    std::filesystem::copy_file(framePlugin, box / "frame.so");
    std::filesystem::copy_file(framePlugin, "/var/frame.so");
    ScratchDir links;
    std::filesystem::create_symlink("/var/frame.so", links / "frame.so");
    std::filesystem::create_directories("/var/work");

    struct {
        const char *plugin;
        const char *workingDirectory;
    } const refused[] = {
        {"/var/frame.so", nullptr}, {"frame.so", "/var/work/.."}, {"../frame.so", "/var/work"}};
    for (const auto &c : refused) {
        std::optional<ScopedDirectory> here;
        if (c.workingDirectory)
            here.emplace(c.workingDirectory);
        const auto got = runBoxhost({"--var", box.path(), "--step", "press green", c.plugin});
        EXPECT_EQ(got.status, 2) << c.plugin;
        EXPECT_EQ(got.err, std::string("boxhost: the plugin ") + c.plugin +
                               " is below /var, which --var hides; give a path outside /var\n");
    }
    const auto linked =
        runBoxhost({"--var", box.path(), "--step", "press green", links / "frame.so"});
    EXPECT_EQ(linked.status, 2) << linked.err;

    const auto inside =
        runBoxhost({"--var", box.path(), "--step", "press green", box / "frame.so"});
    EXPECT_EQ(inside.status, 0) << inside.err;
}

// As root, the scripts write with root's rights. Another user who could change the directory
// could replace etc with a link after the check, and so aim those writes anywhere.
TEST(VarSandbox, RootRefusesADirectoryThatAnotherUserCouldChange)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "the scripts run as the user then, with no more rights than the user";
    namespace fs = std::filesystem;
    struct {
        const char *name;
        const char *path; // below the directory
        fs::perms mode;
        int owner;
        const char *says;
    } const cases[] = {
        {"writableByAll", "", fs::perms::all, 0, "may be changed by other users"},
        {"writableByTheGroup", "", fs::perms::owner_all | fs::perms::group_all, 0,
         "may be changed by other users"},
        {"ownedByAnotherUser", "", fs::perms::owner_all, 65534, "belongs to user 65534"},
        {"etcWritableByAll", "etc", fs::perms::all, 0, "/etc may be changed by other users"},
        {"lockOwnedByAnotherUser", "lock", fs::perms::owner_all, 65534,
         "/lock belongs to user 65534"},
        // script is a link to shared/scripts, and another user may rename what is in shared.
        {"onTheWayToTheScripts", "shared", fs::perms::all, 0, "/shared may be changed"},
    };
    for (const auto &c : cases) {
        ScratchDir box;
        const std::string changed = *c.path ? box / c.path : box.path();
        fs::create_directories(changed);
        if (std::string(c.path) == "shared") {
            fs::create_directories(box / "shared/scripts");
            fs::create_directory_symlink("shared/scripts", box / "script");
        }
        fs::permissions(changed, c.mode);
        ASSERT_EQ(::chown(changed.c_str(), static_cast<uid_t>(c.owner), 0), 0) << c.name;
        const auto got = runBoxhost({"--var", box.path(), "--step", "press green", framePlugin});
        EXPECT_EQ(got.status, 2) << c.name << ": " << got.err;
        EXPECT_NE(got.err.find(c.says), std::string::npos) << c.name << ": " << got.err;
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
    }
    ScratchDir own;
    fs::create_directories(own / "scripts");
    fs::create_directory_symlink("scripts", own / "script");
    const auto got = runBoxhost({"--var", own.path(), "--step", "press green", framePlugin});
    EXPECT_EQ(got.status, 0) << got.err;
}

TEST(VarSandbox, ARelativeDirectoryAndPluginPathWork)
{
    ScratchDir box;
    std::filesystem::copy_file(framePlugin, box / "frame.so");
    const ScopedDirectory here(box.path());
    const auto got = runBoxhost({"--var", ".", "--step", "press green", "frame.so"});
    EXPECT_EQ(got.status, 0) << got.err;
}

TEST_F(VarConnect, ScriptsThePluginStartsSeeTheDirectory)
{
    writeScript(m_box / "script/gprs_script.sh",
                "#!/bin/sh\necho \"$1\" >> /var/calls\necho connected to the network\n");

    const auto got = runBoxhost({"--var", m_box.path(), "--step", "wait-text connected to the",
                                 "--step", "press green", m_connect});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(readFile(m_box / "calls"), "start\n");
    EXPECT_FALSE(readFile("/var/calls")) << "the script wrote to the wrong /var";
}

TEST(VarSandbox, TheProgramsOwnExitStatusComesThrough)
{
    ScratchDir box;
    const auto timedOut = runBoxhost(
        {"--var", box.path(), "--timeout", "0.3", "--step", "wait-text never", framePlugin});
    EXPECT_EQ(timedOut.status, 3) << timedOut.err;
    EXPECT_NE(timedOut.err.find("step 1 \"wait-text never\" timed out"), std::string::npos);

    const auto nonZero =
        runBoxhost({"--var", box.path(), "--step", "press green", testPlugin("oddplugin")});
    EXPECT_EQ(nonZero.status, 1) << nonZero.err;
}

TEST_F(VarConnect, ScriptsCannotGainPrivileges)
{
    writeScript(m_box / "script/gprs_script.sh", "#!/bin/sh\n[ \"$1\" = start ] || exit 0\n"
                                                 "grep NoNewPrivs /proc/self/status > /var/privs\n"
                                                 "echo $$ > /var/script.pid\nexec sleep 60\n");
    programtest::BoxhostChild run(
        {"--var", m_box.path(), "--timeout", "60", "--step", "sleep 60000", m_connect});
    ASSERT_TRUE(testsupport::eventually(
        [&] { return programtest::pidIn(m_box / "script.pid") != 0; }, 30000))
        << run.err();

    EXPECT_EQ(readFile(m_box / "privs"), "NoNewPrivs:\t1\n");
    ::kill(run.pid(), SIGTERM);
    EXPECT_EQ(run.exitStatus(), 128 + SIGTERM) << run.err();
}

// Links below the directory that stay inside it are followed as they would be on the box.
TEST_F(VarConnect, AScriptDirectoryLinkedInsideTheDirectoryWorks)
{
    writeScript(m_box / "scripts/gprs_script.sh", "#!/bin/sh\necho \"$1\" >> /var/calls\n");
    std::filesystem::create_directory_symlink("/var/scripts", m_box / "script");
    std::filesystem::create_directory_symlink("scripts", m_box / "etc");
    const auto got = runBoxhost(
        {"--var", m_box.path(), "--step", "wait-hidden abort", "--step", "press green", m_connect});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(readFile(m_box / "calls"), "start\n");
}

// Another user than root has the directory mounted in a user namespace of its own, as itself:
// what the scripts run holds no capability there.
TEST_F(VarConnect, AnotherUserGetsTheDirectoryAsItselfWithoutCapabilities)
{
    writeScript(m_box / "script/gprs_script.sh",
                "#!/bin/sh\n{ id -u; grep -E 'CapEff|CapBnd' /proc/self/status; } > /var/who\n");
    std::filesystem::permissions(m_box.path(), std::filesystem::perms::all);
    const std::string user = std::to_string(::getuid() == 0 ? 65534 : ::getuid());
    std::vector<std::string> argv = {boxhostPath(),       "--var",  m_box.path(),  "--step",
                                     "wait-hidden abort", "--step", "press green", m_connect};
    if (::getuid() == 0)
        argv.insert(argv.begin(), {"setpriv", "--reuid", user, "--regid", user, "--clear-groups"});
    const auto got = runCommand(argv);
    if (got.err.find("Permission denied") != std::string::npos)
        GTEST_SKIP() << "the build tree is not open to user " << user << ": " << got.err;
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(readFile(m_box / "who"),
              user + "\nCapEff:\t0000000000000000\nCapBnd:\t0000000000000000\n");
}

// Where neither a mount namespace nor a user namespace may be had, nothing runs, and the one
// line says why and what would help.
TEST(VarSandbox, NoNamespaceToBeHadIsRefused)
{
    ScratchDir box;
    const auto got = runCommand({"unshare", "--user", "--map-root-user", "sh", "-c",
                                 ("echo 0 > /proc/sys/user/max_user_namespaces && "
                                  "exec setpriv --bounding-set=-all --inh-caps=-all \"$@\""),
                                 "sh", boxhostPath(), "--var", box.path(), "--step", "press green",
                                 framePlugin});
    if (got.status != 2 && got.err.find("boxhost") == std::string::npos)
        GTEST_SKIP() << "no user namespace to switch them off in: " << got.err;
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_NE(got.err.find("nor a user namespace"), std::string::npos) << got.err;
    EXPECT_NE(got.err.find("allow them, or run as root"), std::string::npos) << got.err;
    EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
}

struct SetupCase {
    const char *name;
    const char *says;
};

class VarSetupFailure : public testing::TestWithParam<SetupCase> {};

TEST_P(VarSetupFailure, ExitsTwoAndSaysSo)
{
    ScratchDir box;
    std::string varDir = box.path();
    const std::string which = GetParam().name;
    if (which == "missingDirectory")
        varDir = box / "missing";
    if (which == "aFileInsteadOfADirectory") {
        writeFile(box / "file", "");
        varDir = box / "file";
    }
    std::optional<ScopedDirectory> here;
    if (which == "currentDirectoryHiddenByTheSandbox") {
        // Under /var, so that it does not exist once box is mounted on /var.
        std::filesystem::create_directories("/var/work");
        here.emplace("/var/work");
    }

    // /var, by any name: this test's /var is its own, and the frame plugin touches nothing, so
    // even a refusal that failed could not reach the machine's.
    if (which == "theMachinesVar")
        varDir = "/var";
    if (which == "varByAnotherName")
        varDir = "//var/../var/.";
    if (which == "aLinkToVar") {
        std::filesystem::create_directory_symlink("/var", box / "link");
        varDir = box / "link";
    }
    // The machine's root, by any name: mounted on /var, /var/etc would be the machine's /etc.
    if (which == "theMachinesRoot")
        varDir = "/";
    if (which == "rootByAnotherName")
        varDir = box.path() + "/../../../../../../../../../../..";
    if (which == "aLinkToRoot") {
        std::filesystem::create_directory_symlink("/", box / "link");
        varDir = box / "link";
    }
    // A path the plugins use that leads out of the directory onto the machine, by a link of
    // either kind; here to a scratch directory of its own, so that even a refusal that failed
    // would reach nothing of the machine.
    ScratchDir out;
    if (which == "aScriptDirectoryLinkedOut")
        std::filesystem::create_directory_symlink(out.path(), box / "script");
    if (which == "aRunDirectoryLinkedOut")
        std::filesystem::create_directory_symlink(out.path(), box / "run");
    if (which == "anEtcLinkedOutRelatively")
        std::filesystem::create_directory_symlink("../" + out.path(), box / "etc");
    if (which == "aMarkerLinkedOut") {
        std::filesystem::create_directories(box / "etc");
        std::filesystem::create_symlink(out / "marker", box / "etc/.demandppp");
    }
    if (which == "aMarkerLinkedOutThroughDotDot") {
        std::filesystem::create_directories(box / "etc");
        std::filesystem::create_directories(out / "inner");
        std::filesystem::create_directory_symlink(out / "inner", box / "etc/out");
        std::filesystem::create_symlink("out/../escaped", box / "etc/.demandppp");
    }
    if (which == "deletedWorkingDirectory") {
        std::filesystem::create_directories(box / "gone");
        here.emplace(box / "gone");
        std::filesystem::remove(box / "gone");
    }

    const auto got = runBoxhost({"--var", varDir, "--step", "press green", framePlugin});
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_NE(got.err.find(GetParam().says), std::string::npos) << got.err;
}

INSTANTIATE_TEST_SUITE_P(
    Boxhost, VarSetupFailure,
    testing::Values(SetupCase{"missingDirectory", "no directory"},
                    SetupCase{"aFileInsteadOfADirectory", "no directory"},
                    SetupCase{"currentDirectoryHiddenByTheSandbox", "is not there once"},
                    SetupCase{"theMachinesVar", "/var is /var itself"},
                    SetupCase{"varByAnotherName", "is /var itself"},
                    SetupCase{"aLinkToVar", "link is /var itself"},
                    SetupCase{"theMachinesRoot", "/ is / itself"},
                    SetupCase{"rootByAnotherName", ".. is / itself"},
                    SetupCase{"aLinkToRoot", "link is / itself"},
                    SetupCase{"aScriptDirectoryLinkedOut", "/script leads out of"},
                    SetupCase{"aRunDirectoryLinkedOut", "/run leads out of"},
                    SetupCase{"anEtcLinkedOutRelatively", "/etc leads out of"},
                    SetupCase{"aMarkerLinkedOut", "/etc/.demandppp leads out of"},
                    SetupCase{"aMarkerLinkedOutThroughDotDot", "/etc/.demandppp leads out of"},
                    SetupCase{"deletedWorkingDirectory", "the current directory no longer exists"}),
    CaseName());

} // namespace

namespace {

// What every behaviour test relies on: its process starts with a /var of its own, empty.
TEST(TestProcess, StartsWithAFreshEmptyVar)
{
    EXPECT_TRUE(std::filesystem::is_empty("/var"));
    writeFile("/var/mine", "x");
    EXPECT_EQ(readFile("/var/mine"), "x");
}

} // namespace
