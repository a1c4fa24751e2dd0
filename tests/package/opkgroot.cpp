#include "opkgroot.h"

#include <fstream>

namespace box {

opkgRoot::opkgRoot(const std::string &architecture)
    : imageRoot({"etc/opkg", "var/lib/opkg", "var/lock", "var/cache/opkg", "tmp"})
{
    std::ofstream(m_config) << "arch all 1\narch noarch 1\narch " << architecture << " 10\n"
                            << "dest root /\n"
                            << "option lists_dir /var/lib/opkg/lists\n"
                            << "option info_dir /var/lib/opkg/info\n"
                            << "option status_file /var/lib/opkg/status\n"
                            << "option lock_file /var/lock/opkg.lock\n"
                            << "option cache_dir /var/cache/opkg\n"
                            << "option tmp_dir " << (path() / "tmp").string() << "\n";
}

commandOutcome opkgRoot::installFile(const std::string &ipk) const
{
    return opkg({"install", ipk});
}

commandOutcome opkgRoot::installFromFeed(const std::string &package) const
{
    return opkg({"install", package});
}

commandOutcome opkgRoot::remove(const std::string &package) const
{
    return opkg({"remove", package});
}

// opkg has no purge, and runs postrm with "remove" only.
commandOutcome opkgRoot::purge(const std::string &package) const
{
    return opkg({"remove", package});
}

commandOutcome opkgRoot::addFeed(const std::filesystem::path &index) const
{
    std::ofstream(m_config, std::ios::app)
        << (index.extension() == ".gz" ? "src/gz" : "src") << " gprslink file://"
        << index.parent_path().string() << "\n";
    return opkg({"update"});
}

stanza opkgRoot::status(const std::string &package) const
{
    return parseStanza(opkg({"status", package}).out);
}

bool opkgRoot::isInstalled(const std::string &package) const
{
    // In an offline root opkg may leave a package for the box to configure at its first start.
    const std::string state = status(package)["Status"];
    return state == "install user unpacked" || state == "install user installed";
}

std::set<std::string> opkgRoot::listedPaths(const std::string &package) const
{
    return linesAfter(path().string() + "/", opkg({"files", package}).out);
}

commandOutcome opkgRoot::opkg(std::vector<std::string> args) const
{
    args.insert(args.begin(), {"opkg", "-f", m_config, "-o", path()});
    return runProgram(args);
}

} // namespace box
