// The box build's packages read back as an image builder's tools read them: the .ipk for opkg
// and the tarball of the install tree each hold the three stripped plugins and the catalogues at
// the install layout's paths and nothing else, owned by root; the .ipk says what it is, counts
// its size as a package manager does and is built of the gzip members opkg reads; the feed's
// index beside it describes it as it is.
#include <gtest/gtest.h>

#include <glibmm/checksum.h>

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

const std::string packageDir = BOX_PACKAGE_DIR;
const std::string ipk = packageDir + "/gprslink_" BOX_VERSION "_powerpc.ipk";
const std::string tarball = packageDir + "/gprslink-" BOX_VERSION "-powerpc.tar.gz";

// One entry of a verbose listing as tar and dpkg-deb print it:
// "-rw-r--r-- root/root 15884 2026-12-24 00:01 ./usr/lib/...".
struct Entry {
    char type; // '-' file, 'd' directory, 'l' link, ...
    std::string owner;
    std::string path; // without a leading "./"; directories without the trailing '/'
};

std::vector<Entry> entriesOf(const std::string &listing)
{
    std::vector<Entry> entries;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        if (!(fields >> mode >> owner >> size >> date >> time >> path))
            continue;
        if (path.rfind("./", 0) == 0)
            path = path.substr(2);
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        if (!path.empty())
            entries.push_back({mode[0], owner, path});
    }
    return entries;
}

std::set<std::string> deliveredFiles()
{
    return box::deliveredFiles(BOX_INSTALL_PLUGINDIR, BOX_INSTALL_LOCALEDIR, BOX_LANGUAGES);
}

struct PackageCase {
    const char *name;
    const std::string &file;
    std::vector<std::string> list; // the file is appended
    std::vector<std::string> (*unpack)(const std::string &, const std::string &); // file, into
};

void PrintTo(const PackageCase &c, std::ostream *os)
{
    *os << c.name;
}

const PackageCase packageCases[] = {
    {"ipk",
     ipk,
     {BOX_DPKG_DEB, "--contents"},
     [](const std::string &file, const std::string &into) {
         return std::vector<std::string>{BOX_DPKG_DEB, "--extract", file, into};
     }},
    // Unpacked as root at an image's root, it must not hand the image the builder's uid.
    {"tarball",
     tarball,
     {BOX_TAR, "-tzvf"},
     [](const std::string &file, const std::string &into) {
         return std::vector<std::string>{BOX_TAR, "-xzf", file, "-C", into};
     }},
};

class Package : public ::testing::TestWithParam<PackageCase> {};

TEST_P(Package, HoldsThePluginsAndCataloguesOnly)
{
    auto list = GetParam().list;
    list.push_back(GetParam().file);
    const auto entries = entriesOf(box::runCommand(list));

    std::set<std::string> files;
    for (const auto &e : entries) {
        if (e.type == '-') {
            files.insert(e.path);
        } else {
            EXPECT_EQ(e.type, 'd') << "neither a file nor a directory: " << e.path;
        }
        EXPECT_EQ(e.owner, "root/root") << e.path;
    }
    EXPECT_EQ(files, deliveredFiles());
    // No directory but those leading to what is delivered.
    for (const auto &e : entries) {
        if (e.type != 'd')
            continue;
        bool leadsToAFile = false;
        for (const auto &file : files)
            leadsToAFile = leadsToAFile || file.rfind(e.path + "/", 0) == 0;
        EXPECT_TRUE(leadsToAFile) << "a directory of nothing delivered: " << e.path;
    }
}

TEST_P(Package, UnpacksToStrippedPlugins)
{
    const testsupport::ScratchDir into;
    box::runCommand(GetParam().unpack(GetParam().file, into.path()));
    for (const auto &name : box::pluginNames()) {
        const fs::path plugin =
            fs::path(into.path()) / box::imagePluginDir(BOX_INSTALL_PLUGINDIR) / (name + ".so");
        ASSERT_TRUE(fs::is_regular_file(plugin)) << plugin;
        box::expectStrippedPlugin(plugin.string());
    }
}

INSTANTIATE_TEST_SUITE_P(Built, Package, ::testing::ValuesIn(packageCases),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

TEST(Ipk, NamesItsPackageVersionAndArchitecture)
{
    EXPECT_EQ(box::runCommand({BOX_DPKG_DEB, "--field", ipk, "Package", "Version", "Architecture"}),
              "Package: gprslink\nVersion: " BOX_VERSION "\nArchitecture: powerpc\n");
}

TEST(Ipk, IsAnArchiveOfTheGzipMembersOpkgReads)
{
    EXPECT_EQ(box::runCommand({BOX_AR, "t", ipk}), "debian-binary\ncontrol.tar.gz\ndata.tar.gz\n");
    EXPECT_EQ(box::runCommand({BOX_AR, "p", ipk, "debian-binary"}), "2.0\n");
}

// The control fields of one stanza ("Name: value" lines, continuation lines kept with theirs).
std::map<std::string, std::string> fieldsOf(const std::string &stanza)
{
    std::map<std::string, std::string> fields;
    std::istringstream lines(stanza);
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == ' ' && !last.empty()) {
            fields[last] += "\n" + line;
            continue;
        }
        const auto colon = line.find(": ");
        if (colon == std::string::npos)
            continue;
        last = line.substr(0, colon);
        fields[last] = line.substr(colon + 2);
    }
    return fields;
}

std::string contentsOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Installed-Size is what the files take in KiB, each rounded up, as opkg and dpkg count it; the
// directories are the image's anyway.
TEST(Ipk, InstalledSizeCountsItsFiles)
{
    const testsupport::ScratchDir into;
    box::runCommand({BOX_DPKG_DEB, "--extract", ipk, into.path()});
    std::uintmax_t kib = 0;
    for (const auto &entry : fs::recursive_directory_iterator(into.path()))
        if (entry.is_regular_file())
            kib += (entry.file_size() + 1023) / 1024;
    EXPECT_EQ(box::runCommand({BOX_DPKG_DEB, "--field", ipk, "Installed-Size"}),
              std::to_string(kib) + "\n");
}

// The first stanza is the plugins': the .ipk's control fields, name, size and checksums.
TEST(Feed, IndexesThePackageAsItIs)
{
    const std::string stanzas = contentsOf(packageDir + "/Packages");
    const auto index = fieldsOf(stanzas.substr(0, stanzas.find("\n\n")));
    auto expected = fieldsOf(box::runCommand({BOX_DPKG_DEB, "--field", ipk}));
    const std::string bytes = contentsOf(ipk);
    expected["Filename"] = fs::path(ipk).filename().string();
    expected["Size"] = std::to_string(bytes.size());
    expected["MD5Sum"] = Glib::Checksum::compute_checksum(Glib::Checksum::Type::MD5, bytes);
    expected["SHA256sum"] = Glib::Checksum::compute_checksum(Glib::Checksum::Type::SHA256, bytes);
    EXPECT_EQ(index, expected);
}

TEST(Feed, CompressedIndexIsTheSame)
{
    EXPECT_EQ(box::runCommand({BOX_GZIP, "-dc", packageDir + "/Packages.gz"}),
              contentsOf(packageDir + "/Packages"));
}

} // namespace
