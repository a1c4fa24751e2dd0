/*
 * Puts the files and scripts of the benchmark runs on disk, with a failed write or mode change
 * thrown as an exception.
 */
#include "benchsetup.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {

const char *const linkScript = "/var/script/gprs_script.sh";

void writeFile(const std::string &path, const std::string &contents)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Flushed before the check, so that an error in writing buffered text shows here.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

void writeScript(const std::string &path, const std::string &body)
{
    writeFile(path, body);
    if (::chmod(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make " + path + " executable");
}

} // namespace bench
