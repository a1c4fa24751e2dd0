/*
 * Describes an image root as plain maps and sets, so that its state can be compared before and
 * after a package operation. snapshot() walks the tree, and files() filters its result. The
 * parsing helpers turn the package manager's text into fields and relative paths.
 */
#include "imageroot.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace box {

stanza parseStanza(const std::string &text)
{
    stanza fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The split is at the first ": ", so "Description: a: b" keeps "a: b" as its value.
        // Continuation lines start with a space and are skipped.
        const auto colon = line.find(": ");
        if (colon != std::string::npos && line[0] != ' ')
            fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

std::string contentsOf(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

imageRoot::imageRoot(std::set<std::string> stateDirs) : m_stateDirs(std::move(stateDirs))
{
    for (const auto &dir : m_stateDirs)
        fs::create_directories(path() / dir);
}

std::map<std::string, std::string> imageRoot::snapshot() const
{
    std::map<std::string, std::string> tree;
    for (fs::recursive_directory_iterator entry(path()), end; entry != end; ++entry) {
        const std::string relative = entry->path().lexically_relative(path());
        // A state directory is neither listed nor entered. Links are tested before directories
        // because is_directory() follows them.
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

std::set<std::string> imageRoot::files() const
{
    std::set<std::string> found;
    // Links count as files here. A regular file's description starts with its time, so its
    // contents cannot make it look like a directory.
    for (const auto &[relative, description] : snapshot())
        if (description != "directory")
            found.insert(relative);
    return found;
}

std::set<std::string> imageRoot::linesAfter(const std::string &prefix, const std::string &text)
{
    std::set<std::string> rests;
    std::istringstream lines(text);
    // A line equal to the prefix is dropped, so no empty string gets into the set.
    for (std::string line; std::getline(lines, line);)
        if (line.size() > prefix.size() && line.rfind(prefix, 0) == 0)
            rests.insert(line.substr(prefix.size()));
    return rests;
}

} // namespace box
