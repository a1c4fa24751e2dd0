// Where the build put the plugins and boxhost, so that tests load exactly what was just built.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A deliverable plugin: <build>/plugins/NAME.so.
std::string builtPlugin(const std::string &name);
// A test-only plugin: <build>/tests/plugins/NAME.so.
std::string testPlugin(const std::string &name);
// The boxhost program.
std::string boxhostPath();
// How to start it: boxhostPath(), after the emulator and its options in a build for the box.
std::vector<std::string> boxhostCommand();

} // namespace testsupport
