// ScopedDirectory: the working directory changed for as long as the object lives, then changed
// back, so that a test never leaves the process in a directory it is about to remove.
#pragma once

#include <string>

namespace testsupport {

class ScopedDirectory {
public:
    // Makes dir the working directory; throws std::filesystem::filesystem_error if it cannot.
    explicit ScopedDirectory(const std::string &dir);
    ~ScopedDirectory();
    ScopedDirectory(const ScopedDirectory &) = delete;
    ScopedDirectory &operator=(const ScopedDirectory &) = delete;

private:
    std::string m_previous;
};

} // namespace testsupport
