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
using stanza = std::map<std::string, std::string>;
stanza parseStanza(const std::string &text);

std::string contentsOf(const std::filesystem::path &file);

class imageRoot {
public:
    virtual ~imageRoot() = default;

    virtual commandOutcome installFile(const std::string &ipk) const = 0;
    virtual commandOutcome installFromFeed(const std::string &package) const = 0;
    virtual commandOutcome remove(const std::string &package) const = 0;
    // Removes the package with its settings and state, where the package manager can.
    virtual commandOutcome purge(const std::string &package) const = 0;
    // Reads the feed whose index is the file Packages or Packages.gz. May rewrite the index.
    virtual commandOutcome addFeed(const std::filesystem::path &index) const = 0;

    // Empty if the package manager has no record of the package.
    virtual stanza status(const std::string &package) const = 0;
    virtual bool isInstalled(const std::string &package) const = 0;
    // The files and directories the package manager lists for the package.
    virtual std::set<std::string> listedPaths(const std::string &package) const = 0;

    std::filesystem::path path() const { return m_dir.path(); }

    // Both leave out the package manager's own state. All paths are relative to the root.
    // snapshot() maps each path to its type, or for a file to its time and contents.
    std::map<std::string, std::string> snapshot() const;
    std::set<std::string> files() const;

protected:
    // The directories that hold the package manager's state.
    explicit imageRoot(std::set<std::string> stateDirs);

    // The lines of text that start with prefix and go on, without the prefix.
    static std::set<std::string> linesAfter(const std::string &prefix, const std::string &text);

private:
    testsupport::ScratchDir m_dir;
    std::set<std::string> m_stateDirs;
};

} // namespace box
