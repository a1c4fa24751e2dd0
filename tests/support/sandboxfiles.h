// Writing and reading the real files a test sets up: scripts, markers, logs. Failures to write
// throw std::runtime_error naming the path, so a test cannot go on with a missing fixture.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Writes contents to path (replacing it), creating the parent directories.
void writeFile(const std::string &path, const std::string &contents);
// As writeFile, then makes it executable (0755). body should start with its "#!" line.
void writeScript(const std::string &path, const std::string &body);
// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readFile(const std::string &path);

} // namespace testsupport
