// Installs the box build's packages into scratch image roots. Every case runs with each package
// manager.
#include <gtest/gtest.h>

#include <glibmm/miscutils.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "casename.h"
#include "deliveredfiles.h"
#include "dpkgroot.h"
#include "opkgroot.h"

namespace fs = std::filesystem;
using box::contentsOf;
using box::ImageRoot;

namespace {

using RootPtr = std::unique_ptr<ImageRoot>;

// Gives the constructors of the different roots one function type, so that a table can hold them
// as plain pointers.
template <typename Root> RootPtr makeRoot(const std::string &architecture)
{
    return std::make_unique<Root>(architecture);
}

// The parameter of the test cases: how to make a root for one package manager, and where its
// behaviour differs from the others'.
struct PackageManager {
    const char *name;
    RootPtr (*makeRoot)(const std::string &architecture);
    // Part of the message with which the package manager refuses a package for another
    // architecture.
    const char *architectureError;
    // Debian has no opkg package; an image builder's SDK has one.
    bool optional;
    bool purges;
};

const PackageManager managers[] = {
    {"dpkg", makeRoot<box::DpkgRoot>, "does not match system", false, true},
    {"opkg", makeRoot<box::OpkgRoot>, "incompatible architecture", true, false},
};

// What the build is expected to have made. The files are relative to the root and leave out
// directories, so they compare directly with ImageRoot::files().
struct Package {
    std::string name;
    std::string version;
    std::string architecture;
    std::string feedDir;
    std::set<std::string> files;

    std::string ipk() const
    {
        // Version 1.2 of gprslink for powerpc is gprslink_1.2_powerpc.ipk in the feed's directory.
        return feedDir + "/" + name + "_" + version + "_" + architecture + ".ipk";
    }
};

std::set<std::string> pluginFiles(const std::string &pluginDir)
{
    return box::deliveredFiles(pluginDir, BOX_INSTALL_LOCALEDIR, BOX_LANGUAGES);
}

const Package plugins = {"gprslink", BOX_VERSION, "powerpc", BOX_FEED_DIR,
                         pluginFiles(BOX_INSTALL_PLUGINDIR)};
const Package olderPlugins = {"gprslink", BOX_OLD_VERSION, "powerpc", BOX_OLD_FEED_DIR,
                              pluginFiles(BOX_OLD_PLUGINDIR)};
const Package ppc405Plugins = {"gprslink", BOX_VERSION, "ppc405", BOX_405_FEED_DIR,
                               pluginFiles(BOX_405_PLUGINDIR)};

const Package scripts = {"gprslink-scripts", BOX_VERSION, "all", BOX_FEED_DIR,
                         box::deliveredScripts(BOX_LANGUAGES)};
// Has to stay below scripts, whose name and files it copies: objects in one source file are
// initialised in the order of their definitions.
const Package olderScripts = {scripts.name, BOX_OLD_VERSION, "all", BOX_OLD_FEED_DIR,
                              scripts.files};

// The packages in the box build's feed.
const Package feedPackages[] = {plugins, scripts};

testing::AssertionResult succeeds(const box::CommandOutcome &outcome)
{
    // Carries the command's output, so that a failed expectation shows what the package manager
    // said.
    return testing::AssertionResult(outcome.status == 0) << outcome.out << outcome.err;
}

// Expects that the root holds the package and nothing else.
void expectInstalled(const ImageRoot &root, const Package &p)
{
    // A copy that is not const, since operator[] adds an absent field as "". A package without a
    // record therefore fails the comparisons instead of throwing.
    auto fields = root.status(p.name);
    EXPECT_TRUE(root.isInstalled(p.name)) << fields["Status"];
    EXPECT_EQ(fields["Version"], p.version);
    EXPECT_EQ(fields["Architecture"], p.architecture);
    EXPECT_EQ(root.files(), p.files);

    std::set<std::string> listedFiles;
    for (const auto &path : root.listedPaths(p.name)) {
        // A listed path with a delivered file below it is a directory that merely leads there:
        // "usr/lib" goes because "usr/lib/a.so" begins with "usr/lib/". What remains must be the
        // delivered files, so an empty directory or an unexpected file in the list fails the case.
        const auto inside = [&](const std::string &file) { return file.rfind(path + "/", 0) == 0; };
        if (std::none_of(p.files.begin(), p.files.end(), inside))
            listedFiles.insert(path);
    }
    EXPECT_EQ(listedFiles, p.files);
}

// A copy of the build's feed with only the named index.
class FeedCopy {
public:
    explicit FeedCopy(const std::string &indexName) : m_index(m_dir / indexName)
    {
        fs::copy_file(fs::path(BOX_FEED_DIR) / indexName, m_index);
        // The packages go beside the index because the index's directory is what becomes the feed.
        // Working on a copy keeps the build's own feed as it is when addFeed() or change()
        // rewrites the index.
        for (const auto &p : feedPackages)
            fs::copy(p.ipk(), m_dir.path());
    }

    const fs::path &index() const { return m_index; }

    // Gives fields of a plain index new values; an empty value drops the field.
    void change(const box::Stanza &changes) const
    {
        // The whole index has to be in memory before the next line, which truncates the file.
        std::istringstream lines(contentsOf(m_index));
        std::ofstream out(m_index);
        for (std::string line; std::getline(lines, line);) {
            // With {"Size", "1"}, the line "Size: 2048" becomes "Size: 1" in every entry of the
            // index. A line without a colon is looked up whole, and a field that the index lacks
            // is not added.
            const auto field = changes.find(line.substr(0, line.find(':')));
            if (field == changes.end())
                out << line << "\n";
            else if (!field->second.empty())
                out << field->first << ": " << field->second << "\n";
        }
    }

private:
    // Declared before m_index, whose initialiser uses it.
    testsupport::ScratchDir m_dir;
    fs::path m_index;
};

class Install : public testing::TestWithParam<PackageManager> {
protected:
    void SetUp() override
    {
        // Only an optional package manager may be absent. Without a required one the cases run and
        // fail, so a broken setup does not pass for a skip.
        if (GetParam().optional && Glib::find_program_in_path(GetParam().name).empty())
            GTEST_SKIP() << "no " << GetParam().name << " on PATH";
    }

    // A path that escaped the image root would land in this process's private /var.
    void TearDown() override { EXPECT_TRUE(fs::is_empty("/var")); }

    // Each call makes an empty root of its own. The default architecture is the one that plugins
    // and olderPlugins are built for.
    static RootPtr newRoot(const std::string &architecture = "powerpc")
    {
        return GetParam().makeRoot(architecture);
    }
};

TEST_P(Install, InstallsAndListsTheDocumentedFiles)
{
    for (const auto &p : feedPackages) {
        SCOPED_TRACE(p.name);
        // One root for each package, since expectInstalled() compares all the files in the root
        // with those of a single package.
        const auto root = newRoot();
        ASSERT_TRUE(succeeds(root->installFile(p.ipk())));
        expectInstalled(*root, p);
    }
}

TEST_P(Install, ReinstallingChangesNothing)
{
    for (const auto &p : feedPackages) {
        SCOPED_TRACE(p.name);
        const auto root = newRoot();
        ASSERT_TRUE(succeeds(root->installFile(p.ipk())));
        // The snapshot holds modification times as well as contents, so a file rewritten with the
        // same bytes but a new time would show.
        const auto files = root->snapshot();
        const auto status = root->status(p.name);
        // dpkg unpacks the file again and opkg refuses it, so the exit status is not checked.
        root->installFile(p.ipk());
        EXPECT_EQ(root->snapshot(), files);
        EXPECT_EQ(root->status(p.name), status);
        expectInstalled(*root, p);
    }
}

TEST_P(Install, UpgradeReplacesThePluginsAndLeavesNoStaleFile)
{
    const auto root = newRoot();
    ASSERT_TRUE(succeeds(root->installFile(olderPlugins.ipk())));
    expectInstalled(*root, olderPlugins);
    ASSERT_TRUE(succeeds(root->installFile(plugins.ipk())));
    expectInstalled(*root, plugins);

    // expectInstalled() compares only the names of files. Comparing the contents with those of a
    // clean install shows that the newer files really took the place of the older ones.
    const auto fresh = newRoot();
    ASSERT_TRUE(succeeds(fresh->installFile(plugins.ipk())));
    for (const auto &file : plugins.files)
        EXPECT_EQ(contentsOf(root->path() / file), contentsOf(fresh->path() / file)) << file;
}

// What the scripts and the demand window make under /var as the box runs, beside the image's own
// file var/etc/host.conf.
const std::map<std::string, std::string> runState = {
    {"var/run/gprs/log", "pppd's messages"},
    {"var/run/gprs/state", "up"},
    {"var/etc/gprs.refused-pin", "refused"},
    {"var/etc/gprs.resolv.conf", "nameserver 192.0.2.1"},
    {"var/etc/.demandppp", ""},
    {"var/etc/host.conf", "the image's"},
};

void makeRunState(const ImageRoot &root)
{
    for (const auto &[file, contents] : runState) {
        // The parents are made here because a stream creates a file but not its directories.
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file) << contents;
    }
}

std::set<std::string> runStateLeft(const ImageRoot &root)
{
    std::set<std::string> left;
    for (const auto &[file, contents] : runState)
        if (fs::exists(root.path() / file))
            left.insert(file);
    return left;
}

TEST_P(Install, TheSettingsArePrivateAndSurviveAnUpgrade)
{
    const auto root = newRoot();
    const fs::path settings = root->path() / "var/etc/gprs.conf";
    ASSERT_TRUE(succeeds(root->installFile(olderScripts.ipk())));
    // Written between the two installs, so that the upgrade meets settings that differ from a
    // fresh file.
    std::ofstream(settings) << "PIN=4711\n";
    makeRunState(*root);
    ASSERT_TRUE(succeeds(root->installFile(scripts.ipk())));

    EXPECT_EQ(root->status(scripts.name)["Version"], scripts.version);
    EXPECT_EQ(contentsOf(settings), "PIN=4711\n");
    // An exact comparison with mode 0600: a read bit for the group or for others fails it too.
    EXPECT_EQ(fs::status(settings).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (const auto &[file, contents] : runState)
        EXPECT_EQ(contentsOf(root->path() / file), contents) << file;
}

// Removal keeps the settings and the state, as it does with conffiles; purge takes them away, and
// leaves the image's own files.
TEST_P(Install, PurgeRemovesTheScriptsStateAndRemovalKeepsIt)
{
    if (!GetParam().purges)
        GTEST_SKIP() << GetParam().name << " has no purge";
    const auto root = newRoot();
    ASSERT_TRUE(succeeds(root->installFile(scripts.ipk())));
    makeRunState(*root);
    // All of runState, with the image's host.conf: removal alone may take none of it.
    std::set<std::string> everything;
    for (const auto &[file, contents] : runState)
        everything.insert(file);

    ASSERT_TRUE(succeeds(root->remove(scripts.name)));
    EXPECT_EQ(runStateLeft(*root), everything);
    EXPECT_TRUE(fs::exists(root->path() / "var/etc/gprs.conf"));

    // Runs on the root from which the package has just been removed, so the purge has to find the
    // state that the removal left.
    ASSERT_TRUE(succeeds(root->purge(scripts.name)));
    EXPECT_EQ(runStateLeft(*root), std::set<std::string>{"var/etc/host.conf"});
    EXPECT_FALSE(fs::exists(root->path() / "var/etc/gprs.conf"));
    // An empty Stanza means that no record of the package is left, not even one of a removed
    // package.
    EXPECT_EQ(root->status(scripts.name), box::Stanza{});
}

TEST_P(Install, RemovalRestoresTheImage)
{
    const auto root = newRoot();
    // The image's own files share directories with the package's.
    for (const char *file : {"usr/share/locale/de/LC_MESSAGES/host.mo", "usr/lib/host/plugin.so"}) {
        fs::create_directories((root->path() / file).parent_path());
        std::ofstream(root->path() / file) << "the image's";
    }
    // Taken after the image's files are written and before the install, so the comparison below
    // covers their times and contents and also finds directories left behind.
    const auto image = root->snapshot();
    ASSERT_TRUE(succeeds(root->installFile(plugins.ipk())));
    ASSERT_TRUE(succeeds(root->remove(plugins.name)));

    EXPECT_EQ(root->snapshot(), image);
    EXPECT_EQ(root->status(plugins.name), box::Stanza{});
    // snapshot() leaves out the package manager's state, so its records are searched here. rfind()
    // gives 0 for a name that starts with the package's, such as gprslink.list.
    for (const auto &entry : fs::recursive_directory_iterator(root->path() / "var/lib"))
        EXPECT_NE(entry.path().filename().string().rfind(plugins.name, 0), 0u) << entry.path();
}

TEST_P(Install, ABoxTakesOnlyItsOwnArchitecture)
{
    for (const std::string boxArchitecture : {"powerpc", "ppc405"}) {
        // Two boxes and two packages make four pairs, of which the two with equal architectures
        // must install and the other two must be refused.
        for (const auto &p : {plugins, ppc405Plugins}) {
            SCOPED_TRACE(p.architecture + " package on a " + boxArchitecture + " box");
            const auto root = newRoot(boxArchitecture);
            const auto outcome = root->installFile(p.ipk());
            const std::string said = outcome.out + outcome.err;
            if (p.architecture == boxArchitecture) {
                EXPECT_TRUE(succeeds(outcome));
                expectInstalled(*root, p);
            } else {
                EXPECT_FALSE(succeeds(outcome));
                EXPECT_NE(said.find(GetParam().architectureError), std::string::npos) << said;
                // A refusal must also leave no file behind, so unpacking first and failing later
                // would not do.
                EXPECT_EQ(root->files(), std::set<std::string>{});
            }
        }
    }
}

TEST_P(Install, InstallsByNameFromTheFeed)
{
    for (const char *indexName : {"Packages", "Packages.gz"}) {
        for (const auto &p : feedPackages) {
            SCOPED_TRACE(p.name + " from " + indexName);
            // A new copy for each round, because addFeed() may rewrite the index and the next
            // round needs it as the build made it.
            const FeedCopy feed(indexName);
            const auto root = newRoot();
            ASSERT_TRUE(succeeds(root->addFeed(feed.index())));
            ASSERT_TRUE(succeeds(root->installFromFeed(p.name)));
            expectInstalled(*root, p);

            const auto installed = root->snapshot();
            // Asking by name for a package that is already current must succeed and do nothing.
            // The exit status is checked here, unlike when the same file is installed twice.
            EXPECT_TRUE(succeeds(root->installFromFeed(p.name)));
            EXPECT_EQ(root->snapshot(), installed);
        }
    }
}

TEST_P(Install, AWrongSizeOrChecksumInTheIndexInstallsNothing)
{
    // The first case changes nothing and must install, which shows that the refusals after it come
    // from the altered fields and not from the copied feed. The false checksums have the usual
    // lengths, 64 and 32 digits, so they differ in value and not in form.
    const struct {
        box::Stanza changes;
        bool installs;
    } cases[] = {
        {{}, true},
        {{{"Size", "1"}}, false},
        {{{"SHA256sum", std::string(64, '0')}}, false},
        // opkg falls back to MD5; apt refuses any entry that has no SHA-256.
        {{{"SHA256sum", ""}, {"MD5Sum", std::string(32, '0')}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.changes));
        const FeedCopy feed("Packages");
        feed.change(c.changes);
        const auto root = newRoot();
        // Reading the altered index must still succeed: the mismatch is expected to surface only
        // when the package itself is installed.
        ASSERT_TRUE(succeeds(root->addFeed(feed.index())));
        const auto outcome = root->installFromFeed(plugins.name);
        EXPECT_EQ(outcome.status == 0, c.installs) << outcome.out << outcome.err;
        EXPECT_EQ(root->files(), c.installs ? plugins.files : std::set<std::string>{});
    }
}

// With an empty prefix the names begin with Install itself, and CaseName supplies the part after
// the slash for each package manager.
INSTANTIATE_TEST_SUITE_P(, Install, testing::ValuesIn(managers), testsupport::CaseName());

} // namespace
