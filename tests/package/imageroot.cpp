/*
 * Answers questions about an image root from what the package manager prints and from a walk
 * through the tree. Queries go through the virtual run(), so the parsing is shared by the derived
 * classes. status() feeds isInstalled(), and snapshot() feeds files().
 */
#include "imageroot.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace box {

Stanza parseStanza(const std::string &text)
{
    Stanza fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        // "Version: 1.2" gives the field Version the value "1.2". A line that starts with a space
        // continues the field before it and is dropped, as is a field with nothing after its
        // colon. Of two equal names the later wins.
        if (colon != std::string::npos && line[0] != ' ')
            fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

std::string contentsOf(const fs::path &file)
{
    // A file that cannot be opened reads as empty.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ImageRoot::ImageRoot(std::set<std::string> stateDirs, std::set<std::string> installedStates)
    : m_stateDirs(std::move(stateDirs)), m_installedStates(std::move(installedStates))
{
    for (const auto &dir : m_stateDirs)
        fs::create_directories(path() / dir);
}

Stanza ImageRoot::status(const std::string &package) const
{
    // The exit status is ignored: a query whose output holds no fields gives an empty Stanza.
    return parseStanza(run(Operation::status, package).out);
}

bool ImageRoot::isInstalled(const std::string &package) const
{
    return m_installedStates.count(status(package)["Status"]) != 0;
}

// dpkg lists each path from the root ("/usr", and "/." for the root itself), opkg with the
// root's own path before it. Other lines are no paths.
std::set<std::string> ImageRoot::listedPaths(const std::string &package) const
{
    // This prefix is tried first because it begins with a slash itself. In the root /tmp/r, both
    // "/tmp/r/usr" and "/usr" become "usr".
    const std::string inRoot = path().string() + "/";
    std::set<std::string> paths;
    std::istringstream lines(run(Operation::listFiles, package).out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(inRoot, 0) == 0)
            line.erase(0, inRoot.size());
        else if (line.rfind('/', 0) == 0)
            line.erase(0, 1);
        else
            continue;
        if (!line.empty() && line != ".")
            paths.insert(line);
    }
    return paths;
}

std::map<std::string, std::string> ImageRoot::snapshot() const
{
    std::map<std::string, std::string> tree;
    for (fs::recursive_directory_iterator entry(path()), end; entry != end; ++entry) {
        const std::string relative = entry->path().lexically_relative(path());
        // Leaves out the state directory and all below it, but not its parents: with var/lib/dpkg
        // as state, var/lib is still recorded.
        if (m_stateDirs.count(relative))
            entry.disable_recursion_pending();
        else if (entry->is_symlink())
            tree[relative] = "link to " + fs::read_symlink(*entry).string();
        else if (entry->is_directory())
            tree[relative] = "directory";
        else
            tree[relative] = std::to_string(entry->last_write_time().time_since_epoch().count()) +
                             " " + contentsOf(*entry);
    }
    return tree;
}

std::set<std::string> ImageRoot::files() const
{
    std::set<std::string> found;
    for (const auto &[relative, description] : snapshot())
        if (description != "directory")
            found.insert(relative);
    return found;
}

} // namespace box
