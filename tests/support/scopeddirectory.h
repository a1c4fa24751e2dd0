// scopedDirectory: the working directory changed for as long as the object lives, then changed
// back, so that a test never leaves the process in a directory it is about to remove.
#pragma once

#include <string>

namespace testsupport {

class scopedDirectory {
public:
    // Makes dir the working directory; throws std::filesystem::filesystem_error if it cannot.
    explicit scopedDirectory(const std::string &dir);
    ~scopedDirectory();
    scopedDirectory(const scopedDirectory &) = delete;
    scopedDirectory &operator=(const scopedDirectory &) = delete;

private:
    std::string previous;
};

} // namespace testsupport
