// ScratchDir: a fresh, empty directory for one test (for example a --var directory for a
// boxhost run), removed with everything in it when the object goes.
#pragma once

#include <string>

namespace testsupport {

class ScratchDir {
public:
    // Creates the directory under the temporary directory; throws std::runtime_error if it cannot.
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    // Its absolute path.
    const std::string &path() const { return m_dir; }
    // Returns the path of relative inside the directory.
    std::string operator/(const std::string &relative) const { return m_dir + "/" + relative; }

private:
    std::string m_dir;
};

} // namespace testsupport
