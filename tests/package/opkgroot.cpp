#include "opkgroot.h"

#include <fstream>
#include <stdexcept>

namespace box {

// In an offline root opkg may leave a package unpacked, for the box to configure at its first
// start, and the package counts as installed.
OpkgRoot::OpkgRoot(const std::string &architecture)
    : ImageRoot({"etc/opkg", "var/lib/opkg", "var/lock", "var/cache/opkg", "tmp"},
                {"install user unpacked", "install user installed"})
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

CommandOutcome OpkgRoot::run(Operation operation, const std::string &argument) const
{
    switch (operation) {
    case Operation::installFile:
    case Operation::installFromFeed:
        return opkg({"install", argument});
    // opkg has no purge, and runs postrm with "remove" only.
    case Operation::remove:
    case Operation::purge:
        return opkg({"remove", argument});
    case Operation::status:
        return opkg({"status", argument});
    case Operation::listFiles:
        return opkg({"files", argument});
    }
    throw std::logic_error("no such operation");
}

CommandOutcome OpkgRoot::addFeed(const std::filesystem::path &index) const
{
    std::ofstream(m_config, std::ios::app)
        << (index.extension() == ".gz" ? "src/gz" : "src") << " gprslink file://"
        << index.parent_path().string() << "\n";
    return opkg({"update"});
}

CommandOutcome OpkgRoot::opkg(std::vector<std::string> args) const
{
    args.insert(args.begin(), {"opkg", "-f", m_config, "-o", path()});
    return runProgram(args);
}

} // namespace box
