// Runs a program of the build machine to completion for the box tests and hands back what it
// printed; the tests own no process beyond the call.
#pragma once

#include <string>
#include <vector>

namespace box {

// Runs argv (argv[0] a path or a name on PATH) with the caller's environment plus the
// NAME=VALUE entries of setEnv, in the C locale, and returns its standard output. Throws
// std::runtime_error with the command and its standard error unless it exits with status 0.
std::string runCommand(const std::vector<std::string> &argv,
                       const std::vector<std::string> &setEnv = {});

} // namespace box
