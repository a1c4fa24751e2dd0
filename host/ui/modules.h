// Loads the front ends on demand. Linking them in would triple the start-up time of every run.
#pragma once

#include <filesystem>
#include <memory>

#include "frontend.h"
#include "result.h"

namespace boxhost {

enum class Module { picture, terminal, window };

// Holds boxhost's own libraries, in the build tree or under the install prefix.
std::filesystem::path moduleDirectory();
// A build leaves out a module whose libraries are missing.
bool hasModule(Module which);

Result<std::unique_ptr<FrontEnd>> openFrontEnd(Module which, const FrontEnd::Settings &settings);
// Writes a PNG of the screen. Replaces a regular file whole or not at all.
Result<> writePicture(const std::vector<const eWidget *> &windows, const std::string &path);

} // namespace boxhost
