// scratchDir: a fresh directory under the temporary directory that the box tests unpack or
// install into; it owns the directory and removes it, with everything in it, when it goes.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace box {

class scratchDir {
public:
    scratchDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gprslink-box-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a directory like " + pattern);
        dir = pattern;
    }
    ~scratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    scratchDir(const scratchDir &) = delete;
    scratchDir &operator=(const scratchDir &) = delete;

    const std::filesystem::path &path() const { return dir; }

private:
    std::filesystem::path dir;
};

} // namespace box
