/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged. A script is an
 * ordinary written file whose mode is set afterwards.
 */
#include "sandboxfiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

void writeFile(const std::string &path, const std::string &contents)
{
    const fs::path target(path);
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not checked, because opening the
    // file then fails and is reported below.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Closing flushes the buffer, so a late write error is seen by the check that follows.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void writeScript(const std::string &path, const std::string &body)
{
    writeFile(path, body);
    std::error_code ec;
    fs::permissions(path, fs::perms(0755), fs::perm_options::replace, ec);
    if (ec)
        throw std::runtime_error("cannot make " + path + " executable: " + ec.message());
}

std::optional<std::string> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file gives an empty string, not nullopt.
    if (in.bad())
        return std::nullopt;
    return contents;
}

} // namespace testsupport
