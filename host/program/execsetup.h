// What starting a program with execve takes: the program found on PATH, the environment with
// some settings replaced, and the null-ended arrays of texts. Needs nothing but the C and C++
// runtimes, as the launcher does.
#pragma once

#include <string>
#include <vector>

namespace boxhost {

// The first word on PATH (or /bin:/usr/bin without one) that names an executable file, or
// empty.
std::string findOnPath(const std::string &name);
// The environment of this process with extra ("NAME=value" each) set in it, replacing what
// had those names.
std::vector<std::string> environmentWith(const std::vector<std::string> &extra);
// A null-ended array of the strings' texts, for execve; valid while texts is.
std::vector<char *> pointersTo(std::vector<std::string> &texts);

} // namespace boxhost
