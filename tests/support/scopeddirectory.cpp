/*
 * Switches the process to a directory for the object's lifetime, with the old path saved before
 * the switch.
 */
#include "scopeddirectory.h"

#include <filesystem>

namespace testsupport {

ScopedDirectory::ScopedDirectory(const std::string &dir)
    : m_previous(std::filesystem::current_path().string())
{
    std::filesystem::current_path(dir);
}

ScopedDirectory::~ScopedDirectory()
{
    // With an error code, a failed return is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
}

} // namespace testsupport
