/*
 * Reads the /proc/self/exe link through the overload that reports errors without throwing.
 */
#include "executablepath.h"

#include <filesystem>

namespace boxhost {

std::string executablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

} // namespace boxhost
