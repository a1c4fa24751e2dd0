/*
 * Lets dpkg and apt-get work on a scratch root, and maps each Operation to one of the two. The
 * constructor makes the directories, registers the architecture and writes apt's configuration.
 * dpkgOptions() serves both ways in: dpkg() puts the options on its command line, while apt()
 * names the configuration that holds them, so the dpkg that apt starts works on the same root.
 * addFeed() has to come before an install by name.
 */
#include "dpkgroot.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace box {

DpkgRoot::DpkgRoot(const std::string &architecture)
    : ImageRoot({"etc/apt", "var/lib/apt", "var/lib/dpkg", "var/cache/apt", "var/log"},
                {"install ok installed"})
{
    // create_directory() makes one level only, so this relies on the base class having made
    // etc/apt and var/log.
    for (const char *dir : {"etc/apt/apt.conf.d", "etc/apt/preferences.d", "var/log/apt"})
        fs::create_directory(path() / dir);
    // Opening the stream is enough to create the file: an empty status file is a database without
    // packages.
    std::ofstream(path() / "var/lib/dpkg/status").flush();
    const auto added = dpkg({"--add-architecture", architecture});
    if (added.status != 0)
        throw std::runtime_error("dpkg --add-architecture: " + added.err);

    // Dir also keeps apt from reading this machine's configuration and hooks.
    std::ofstream config(m_aptConfig);
    // Streaming a path, unlike its string(), writes it in double quotes, as apt's syntax wants.
    config << "Dir " << path() << ";\n"
           << "Dir::State::status " << path() / "var/lib/dpkg/status"
           << ";\n"
           << "APT::Architectures { \"" << architecture << "\"; };\n"
           << "APT::Sandbox::User \"root\";\n";
    // The trailing "::" appends to apt's list; without it each option would replace the one
    // before.
    for (const auto &option : dpkgOptions())
        config << "DPkg::Options:: \"" << option << "\";\n";
}

CommandOutcome DpkgRoot::run(Operation operation, const std::string &argument) const
{
    switch (operation) {
    case Operation::installFile:
        return dpkg({"--install", argument});
    case Operation::installFromFeed:
        return apt({"install", argument});
    case Operation::remove:
        return dpkg({"--remove", argument});
    case Operation::purge:
        return apt({"purge", argument});
    case Operation::status:
        return dpkg({"--status", argument});
    case Operation::listFiles:
        return dpkg({"--listfiles", argument});
    }
    // Standing after the switch instead of in a default, this leaves the compiler free to warn of
    // an Operation without a case.
    throw std::logic_error("no such operation");
}

CommandOutcome DpkgRoot::addFeed(const fs::path &index) const
{
    // apt calls the SHA256sum field SHA256.
    const bool compressed = index.extension() == ".gz";
    const fs::path plain = index.parent_path() / "Packages";
    if (compressed)
        runCommand({"gzip", "--decompress", index});
    // gzip has replaced Packages.gz with Packages by now, and packs it again below, so the index
    // keeps the name the caller knows.
    runCommand({"sed", "-i", "s/^SHA256sum:/SHA256:/", plain});
    if (compressed)
        runCommand({"gzip", plain});

    // The temporary stream is closed at the end of the statement, so the file is complete when apt
    // reads it. It is overwritten each time: only the last feed added counts.
    std::ofstream(path() / "etc/apt/sources.list")
        << "deb [trusted=yes] copy:" << index.parent_path().string() << " ./\n";
    return apt({"update"});
}

std::vector<std::string> DpkgRoot::dpkgOptions() const
{
    // --path-include overrides container images that tell dpkg to skip message catalogues.
    // The maintainer scripts run outside the root, with DPKG_ROOT naming it, as in an image
    // builder: the root has no shell that could run them.
    return {"--root=" + path().string(), "--log=" + (path() / "var/log/dpkg.log").string(),
            "--force-bad-path",          "--force-unsafe-io",
            "--force-script-chrootless", "--path-include=*"};
}

CommandOutcome DpkgRoot::dpkg(const std::vector<std::string> &args) const
{
    auto argv = dpkgOptions();
    argv.insert(argv.begin(), {GPRSLINK_AS_ROOT, "dpkg"});
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv);
}

CommandOutcome DpkgRoot::apt(std::vector<std::string> args) const
{
    args.insert(args.begin(), {GPRSLINK_AS_ROOT, "apt-get", "--yes"});
    return runProgram(args, {"APT_CONFIG=" + m_aptConfig.string()});
}

} // namespace box
