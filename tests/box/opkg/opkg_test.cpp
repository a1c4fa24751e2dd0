// The box build's .ipk installed by the box's own package manager, opkg, into an offline root as
// an image builder installs it: the documented files and nothing else, listed by opkg as ours;
// the same package again changes nothing; an older version is replaced without a stale file;
// removal leaves nothing of ours and everything of the image's; the architecture decides; a
// file:// feed of the build's index installs the package by name; and opkg reads that index's
// size and checksum fields, so that an index wrong in any of them installs nothing. Every opkg run
// names its offline root and a configuration whose lists, status, lock, cache and temporary files
// all lie inside that root; the machine's root is never one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "boxplugins.h"
#include "deliveredfiles.h"
#include "runcommand.h"
#include "scratchdir.h"

namespace fs = std::filesystem;

namespace {

std::string ipkIn(const std::string &dir, const std::string &version, const std::string &arch)
{
    return dir + "/gprslink_" + version + "_" + arch + ".ipk";
}

const std::string ours = ipkIn(BOX_FEED_DIR, BOX_VERSION, "powerpc");
const std::string older = ipkIn(BOX_OLD_FEED_DIR, BOX_OLD_VERSION, "powerpc");
const std::string ppc405 = ipkIn(BOX_405_FEED_DIR, BOX_VERSION, "ppc405");

std::set<std::string> delivered()
{
    return box::deliveredFiles(BOX_INSTALL_PLUGINDIR, BOX_INSTALL_LOCALEDIR, BOX_LANGUAGES);
}

std::string contentsOf(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where opkg keeps its own state in the root, and the directories leading there; the rest is
// the image.
bool isOpkgState(const std::string &relative)
{
    static const std::string own[] = {"etc/opkg", "var/lib/opkg", "var/lock", "var/cache/opkg",
                                      "tmp"};
    static const std::string leading[] = {"etc", "var", "var/lib", "var/cache"};
    for (const auto &dir : own)
        if (relative == dir || relative.rfind(dir + "/", 0) == 0)
            return true;
    return std::find(std::begin(leading), std::end(leading), relative) != std::end(leading);
}

// An image root for one case, with opkg configured for a box of architecture arch, and, with a
// source kind, the feed in feedDir as the source "gprslink" (src/gz for its Packages.gz, src for
// its Packages).
class offlineRoot {
public:
    explicit offlineRoot(const std::string &arch = "powerpc", const std::string &source = "",
                         const std::string &feedDir = BOX_FEED_DIR)
    {
        fs::create_directories(conf.parent_path());
        fs::create_directories(root() / "tmp");
        std::ofstream out(conf);
        out << "arch all 1\narch noarch 1\narch " << arch << " 10\ndest root /\n"
            << "option lists_dir /var/lib/opkg/lists\n"
            << "option info_dir /var/lib/opkg/info\n"
            << "option status_file /var/lib/opkg/status\n"
            << "option lock_file /var/lock/opkg.lock\n"
            << "option cache_dir /var/cache/opkg\n"
            << "option tmp_dir " << (root() / "tmp").string() << "\n";
        if (!source.empty())
            out << source << " gprslink file://" << feedDir << "\n";
    }

    fs::path root() const { return scratch.path(); }

    box::commandOutcome opkg(const std::vector<std::string> &args) const
    {
        std::vector<std::string> argv = {BOX_OPKG, "-f", conf.string(), "-o", root().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return box::runProgram(argv);
    }

    // What is in the root: each path relative to it, a file with its bytes and modification
    // time, a directory or a link as such; imageOnly leaves out opkg's own state.
    std::map<std::string, std::string> snapshot(bool imageOnly) const
    {
        std::map<std::string, std::string> tree;
        for (const auto &entry : fs::recursive_directory_iterator(root())) {
            const std::string relative = fs::relative(entry.path(), root()).string();
            if (imageOnly && isOpkgState(relative))
                continue;
            if (entry.is_symlink())
                tree[relative] = "link to " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                tree[relative] = "directory";
            else
                tree[relative] =
                    std::to_string(entry.last_write_time().time_since_epoch().count()) + " " +
                    contentsOf(entry.path());
        }
        return tree;
    }

    // The image's regular files, relative to the root.
    std::set<std::string> imageFiles() const
    {
        std::set<std::string> files;
        for (const auto &[path, what] : snapshot(true))
            if (what != "directory" && what.rfind("link to ", 0) != 0)
                files.insert(path);
        return files;
    }

    // The files `opkg files gprslink` lists, relative to the root: the regular ones, and
    // whether every other entry is a directory leading to one of them.
    std::set<std::string> listedFiles() const
    {
        const auto outcome = opkg({"files", "gprslink"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::set<std::string> files, others;
        std::istringstream lines(outcome.out);
        const std::string prefix = root().string() + "/";
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(prefix, 0) != 0)
                continue; // the heading
            const std::string relative = line.substr(prefix.size());
            (fs::is_regular_file(root() / relative) ? files : others).insert(relative);
        }
        for (const auto &dir : others) {
            EXPECT_TRUE(fs::is_directory(root() / dir))
                << "listed, neither file nor directory: " << dir;
            EXPECT_TRUE(
                std::any_of(files.begin(), files.end(),
                            [&](const std::string &file) { return file.rfind(dir + "/", 0) == 0; }))
                << "a listed directory of nothing delivered: " << dir;
        }
        return files;
    }

    // The fields `opkg status gprslink` prints.
    std::map<std::string, std::string> status() const
    {
        const auto outcome = opkg({"status", "gprslink"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::map<std::string, std::string> fields;
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);) {
            const auto colon = line.find(": ");
            if (colon != std::string::npos && line[0] != ' ')
                fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
        return fields;
    }

    void install(const std::string &what) const
    {
        const auto outcome = opkg({"install", what});
        ASSERT_EQ(outcome.status, 0) << "opkg install " << what << ":\n"
                                     << outcome.out << outcome.err;
    }

private:
    testsupport::scratchDir scratch;
    const fs::path conf = root() / "etc/opkg/opkg.conf";
};

class opkgCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string unavailable = BOX_OPKG_UNAVAILABLE;
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
    }

    // The configuration's paths name /var within the offline root: nothing may have reached
    // the /var outside it (this process's private one), which would mean a path escaped.
    void TearDown() override
    {
        for (const char *path : {"/var/lib/opkg", "/var/lock/opkg.lock", "/var/cache/opkg"})
            EXPECT_FALSE(fs::exists(path)) << path << " written outside the offline root";
    }

    // The package's version and architecture, and that its files are in place: an offline
    // root runs no maintainer scripts, so opkg leaves the package unpacked for the box to
    // configure on its first start.
    static void expectInstalled(const offlineRoot &root, const std::string &version,
                                const std::string &arch)
    {
        auto fields = root.status();
        EXPECT_EQ(fields["Package"], "gprslink");
        EXPECT_EQ(fields["Version"], version);
        EXPECT_EQ(fields["Architecture"], arch);
        EXPECT_TRUE(fields["Status"] == "install user unpacked" ||
                    fields["Status"] == "install user installed")
            << fields["Status"];
        EXPECT_EQ(root.imageFiles(), delivered());
        EXPECT_EQ(root.listedFiles(), delivered());
    }
};

TEST_F(opkgCase, installsTheDocumentedFilesAndListsThemAsOurs)
{
    const offlineRoot root;
    root.install(ours);
    expectInstalled(root, BOX_VERSION, "powerpc");
}

TEST_F(opkgCase, installingTheSamePackageAgainChangesNothing)
{
    const offlineRoot root;
    root.install(ours);
    const auto before = root.snapshot(false);
    // opkg refuses a file of the version installed; by name it finds it up to date.
    root.opkg({"install", ours});
    EXPECT_EQ(root.snapshot(false), before);
    expectInstalled(root, BOX_VERSION, "powerpc");
}

TEST_F(opkgCase, upgradeFromAnOlderVersionReplacesThePluginsAndLeavesNoStaleFile)
{
    const offlineRoot root;
    root.install(older);
    // The older version laid its plugins out elsewhere: after the upgrade none may be left.
    for (const auto &name : box::pluginNames())
        ASSERT_TRUE(fs::is_regular_file(root.root() / "usr" / BOX_OLD_PLUGINDIR / (name + ".so")));
    root.install(ours);
    expectInstalled(root, BOX_VERSION, "powerpc");

    const offlineRoot fresh;
    fresh.install(ours);
    for (const auto &file : delivered())
        EXPECT_EQ(contentsOf(root.root() / file), contentsOf(fresh.root() / file))
            << file << " is not the new version's";
}

TEST_F(opkgCase, removeLeavesNothingOfOursAndAllOfTheImage)
{
    const offlineRoot root;
    // The image's own files beside ours, in the directories ours go to.
    for (const char *file : {"usr/share/locale/de/LC_MESSAGES/host.mo", "usr/lib/host/plugin.so"}) {
        fs::create_directories((root.root() / file).parent_path());
        std::ofstream(root.root() / file) << "the image's";
    }
    const auto image = root.snapshot(true);
    root.install(ours);
    const auto outcome = root.opkg({"remove", "gprslink"});
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;

    EXPECT_EQ(root.snapshot(true), image);
    for (const auto &entry : fs::directory_iterator(root.root() / "var/lib/opkg/info"))
        EXPECT_NE(entry.path().filename().string().rfind("gprslink.", 0), 0u) << entry.path();
    EXPECT_EQ(contentsOf(root.root() / "var/lib/opkg/status").find("gprslink"), std::string::npos);
    EXPECT_EQ(root.opkg({"list-installed"}).out.find("gprslink"), std::string::npos);
}

// The architecture the box's opkg is configured for against the package's.
struct architectureCase {
    const char *name;
    const char *boxArch;
    const std::string &package;
    bool accepted;
};

void PrintTo(const architectureCase &c, std::ostream *os)
{
    *os << c.name;
}

const architectureCase architectureCases[] = {
    {"aBoxOfTheDefaultRefusesAnotherFeedsPackage", "powerpc", ppc405, false},
    {"aPpc405BoxRefusesTheDefaultPackage", "ppc405", ours, false},
    {"aPpc405BoxTakesThePackageBuiltForIt", "ppc405", ppc405, true},
};

class opkgArchitecture : public opkgCase, public ::testing::WithParamInterface<architectureCase> {};

TEST_P(opkgArchitecture, decidesWhetherThePackageIsInstalled)
{
    const offlineRoot root(GetParam().boxArch);
    const auto outcome = root.opkg({"install", GetParam().package});
    if (GetParam().accepted) {
        ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        expectInstalled(root, BOX_VERSION, GetParam().boxArch);
    } else {
        EXPECT_NE(outcome.status, 0) << outcome.out;
        EXPECT_NE((outcome.out + outcome.err).find("incompatible architecture"), std::string::npos)
            << outcome.out << outcome.err;
        EXPECT_EQ(root.imageFiles(), std::set<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(box, opkgArchitecture, ::testing::ValuesIn(architectureCases),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

// A feed of the build's index, read plain or compressed.
class opkgFeed : public opkgCase, public ::testing::WithParamInterface<std::string> {};

TEST_P(opkgFeed, updateAndInstallByNameFromAFileFeed)
{
    const offlineRoot root("powerpc", GetParam());
    auto outcome = root.opkg({"update"});
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_TRUE(fs::is_regular_file(root.root() / "var/lib/opkg/lists/gprslink"));
    root.install("gprslink");
    expectInstalled(root, BOX_VERSION, "powerpc");

    // Asked again, opkg finds it up to date and changes nothing.
    const auto before = root.snapshot(true);
    root.install("gprslink");
    EXPECT_EQ(root.snapshot(true), before);
}

INSTANTIATE_TEST_SUITE_P(index, opkgFeed, ::testing::Values("src", "src/gz"),
                         [](const auto &caseInfo) {
                             return std::string(caseInfo.param == "src" ? "Packages"
                                                                        : "PackagesGz");
                         });

// The index's size and checksum fields are the ones opkg reads: a copy of the feed whose index
// gets one of them wrong for the package beside it installs nothing, the copy as built installs.
struct indexCase {
    const char *name;
    std::map<std::string, std::string> changed; // field, new value; empty drops the field
    bool installs;
};

void PrintTo(const indexCase &c, std::ostream *os)
{
    *os << c.name;
}

const indexCase indexCases[] = {
    {"asBuiltInstalls", {}, true},
    {"aWrongSizeInstallsNothing", {{"Size", "1"}}, false},
    {"aWrongSha256InstallsNothing", {{"SHA256sum", std::string(64, '0')}}, false},
    {"aWrongMd5WithoutSha256InstallsNothing",
     {{"SHA256sum", ""}, {"MD5Sum", std::string(32, '0')}},
     false},
};

class opkgFeedIndex : public opkgCase, public ::testing::WithParamInterface<indexCase> {};

TEST_P(opkgFeedIndex, decidesWhetherTheFeedsPackageInstalls)
{
    const testsupport::scratchDir scratchFeed;
    const fs::path feed = scratchFeed.path();
    fs::copy_file(ours, feed / fs::path(ours).filename());
    std::istringstream lines(contentsOf(BOX_FEED_DIR "/Packages"));
    std::ofstream index(feed / "Packages");
    for (std::string line; std::getline(lines, line);) {
        const auto field = GetParam().changed.find(line.substr(0, line.find(':')));
        if (field == GetParam().changed.end())
            index << line << "\n";
        else if (!field->second.empty())
            index << field->first << ": " << field->second << "\n";
    }
    index.close();

    const offlineRoot root("powerpc", "src", feed.string());
    const auto update = root.opkg({"update"});
    ASSERT_EQ(update.status, 0) << update.out << update.err;
    const auto outcome = root.opkg({"install", "gprslink"});
    if (GetParam().installs) {
        ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        expectInstalled(root, BOX_VERSION, "powerpc");
    } else {
        EXPECT_NE(outcome.status, 0) << outcome.out;
        EXPECT_EQ(root.imageFiles(), std::set<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(feed, opkgFeedIndex, ::testing::ValuesIn(indexCases),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
