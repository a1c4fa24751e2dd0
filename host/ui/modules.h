// Loads the front ends on demand. Linking them in would triple the start-up time of every run.
#pragma once

#include <filesystem>
#include <memory>

#include "frontend.h"
#include "result.h"

namespace boxhost {

enum class module { picture, terminal, window };

// Holds boxhost's own libraries, in the build tree or under the install prefix.
std::filesystem::path moduleDirectory();
// A build leaves out a module whose libraries are missing.
bool hasModule(module which);

result<std::unique_ptr<frontEnd>> openFrontEnd(module which, const frontEnd::settings &how);
// Writes a PNG of the screen. Replaces a regular file whole or not at all.
result<> writePicture(const std::vector<const eWidget *> &windows, const std::string &path);

} // namespace boxhost
