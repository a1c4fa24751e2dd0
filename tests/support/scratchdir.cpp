/*
 * Creates a uniquely named directory under the temporary directory and deletes the whole tree on
 * destruction, ignoring errors.
 */
#include "scratchdir.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testsupport {

ScratchDir::ScratchDir()
{
    std::string pattern = std::string(g_get_tmp_dir()) + "/gprslink-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy; pattern
    // stays intact for the error message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot create a directory like " + pattern);
    m_dir = name.data();
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

} // namespace testsupport
