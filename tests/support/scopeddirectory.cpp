/*
 * Remembers the current directory before changing it; the destructor goes back and ignores errors,
 * since it must not throw.
 */
#include "scopeddirectory.h"

#include <filesystem>

namespace testsupport {

scopedDirectory::scopedDirectory(const std::string &dir)
    : previous(std::filesystem::current_path().string())
{
    std::filesystem::current_path(dir);
}

scopedDirectory::~scopedDirectory()
{
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
}

} // namespace testsupport
