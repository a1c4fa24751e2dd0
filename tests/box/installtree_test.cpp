// A box build's install step, into a scratch DESTDIR: the plugins land where a box image takes
// them from, stripped and not executable, and nothing else is installed beside them but message
// catalogues.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "boxplugins.h"
#include "deliveredfiles.h"
#include "runcommand.h"
#include "scratchdir.h"

namespace fs = std::filesystem;

namespace {

// Runs the install step anew for each test, into a scratch directory of the test's own.
class InstallTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DESTDIR goes in front of the prefix, so the files land under the scratch directory's
        // usr, not in the system's /usr.
        box::runCommand(
            {BOX_CMAKE, "--install", box::treeUnderTest("BOX_BUILD_DIR"), "--prefix", "/usr"},
            {"DESTDIR=" + m_destdir.string()});
    }

    // imagePluginDir drops the leading slash of an absolute directory. With the slash left on, the
    // path's / operator would discard m_destdir.
    fs::path plugin(const std::string &name) const
    {
        return m_destdir / box::imagePluginDir(BOX_INSTALL_PLUGINDIR) / (name + ".so");
    }

    testsupport::ScratchDir m_scratch;
    // Initialised from m_scratch, so it must stay declared after it.
    const fs::path m_destdir = m_scratch.path();
};

TEST_F(InstallTree, HoldsThePluginsAndCataloguesOnly)
{
    std::set<std::string> expected;
    for (const auto &name : box::pluginNames())
        expected.insert(fs::relative(plugin(name), m_destdir).string());
    const std::regex catalogue("usr/" BOX_INSTALL_LOCALEDIR "/[A-Za-z_@]+/LC_MESSAGES/[^/]+\\.mo");

    // Catalogues are dropped by their pattern and the other files collected, so the comparison
    // below fails on a missing plugin as well as on an extra file.
    std::set<std::string> files, directories;
    for (const auto &entry : fs::recursive_directory_iterator(m_destdir)) {
        const std::string relative = fs::relative(entry.path(), m_destdir).string();
        if (entry.is_directory())
            directories.insert(relative);
        else if (!std::regex_match(relative, catalogue))
            files.insert(relative);
    }
    EXPECT_EQ(files, expected);
    // No empty directories left over from rules that install nothing.
    for (const auto &directory : directories) {
        // The search is recursive and ignores directories, so one that holds only empty
        // directories counts as empty too.
        bool holdsSomething = false;
        for (const auto &entry : fs::recursive_directory_iterator(m_destdir / directory))
            holdsSomething = holdsSomething || !entry.is_directory();
        EXPECT_TRUE(holdsSomething) << directory << " is empty";
    }
}

class InstalledPlugin : public InstallTree, public ::testing::WithParamInterface<std::string> {};

TEST_P(InstalledPlugin, IsStrippedReadableAndNotExecutable)
{
    const fs::path path = plugin(GetParam());
    // An assertion, so that the checks below don't run on a missing file.
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    // Compares for equality with mode 0644, so a group-writable plugin fails as much as an
    // executable one.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    box::expectStrippedPlugin(path.string());
}

INSTANTIATE_TEST_SUITE_P(Delivered, InstalledPlugin, ::testing::ValuesIn(box::pluginNames()),
                         box::PluginName());

} // namespace
