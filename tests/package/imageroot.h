// A scratch image root and the package manager that installs into it. The package manager's
// configuration and state lie inside the root.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "runcommand.h"
#include "scratchdir.h"

namespace box {

// The fields of a control file, a status entry or a feed index entry.
using Stanza = std::map<std::string, std::string>;
Stanza parseStanza(const std::string &text);

std::string contentsOf(const std::filesystem::path &file);

// What a package manager is asked to do with one package, or with the file of one.
enum class Operation { installFile, installFromFeed, remove, purge, status, listFiles };

class ImageRoot {
public:
    virtual ~ImageRoot() = default;

    CommandOutcome installFile(const std::string &ipk) const
    {
        return run(Operation::installFile, ipk);
    }
    CommandOutcome installFromFeed(const std::string &package) const
    {
        return run(Operation::installFromFeed, package);
    }
    CommandOutcome remove(const std::string &package) const
    {
        return run(Operation::remove, package);
    }
    // Removes the package with its settings and state, where the package manager can.
    CommandOutcome purge(const std::string &package) const
    {
        return run(Operation::purge, package);
    }
    // Reads the feed whose index is the file Packages or Packages.gz. May rewrite the index.
    virtual CommandOutcome addFeed(const std::filesystem::path &index) const = 0;

    // Empty if the package manager has no record of the package.
    Stanza status(const std::string &package) const;
    bool isInstalled(const std::string &package) const;
    // The files and directories the package manager lists for the package.
    std::set<std::string> listedPaths(const std::string &package) const;

    std::filesystem::path path() const { return m_dir.path(); }

    // Both leave out the package manager's own state. All paths are relative to the root.
    // snapshot() maps each path to its type, or for a file to its time and contents.
    std::map<std::string, std::string> snapshot() const;
    std::set<std::string> files() const;

protected:
    // The directories in stateDirs hold the package manager's state. A package is installed
    // when the Status field of its status is one of installedStates.
    ImageRoot(std::set<std::string> stateDirs, std::set<std::string> installedStates);

private:
    // Runs the package manager's command for operation, on a package or a file.
    virtual CommandOutcome run(Operation operation, const std::string &argument) const = 0;

    testsupport::ScratchDir m_dir;
    std::set<std::string> m_stateDirs;
    std::set<std::string> m_installedStates;
};

} // namespace box
