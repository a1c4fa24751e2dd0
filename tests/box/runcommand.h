// Runs a program of the build machine to completion for the box tests and hands back what it
// printed; the tests own no process beyond the call.
#pragma once

#include <string>
#include <vector>

namespace box {

// What a program did: its exit status (-1 when a signal ended it) and what it printed.
struct CommandOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs argv (argv[0] a path or a name on PATH) with the caller's environment plus the
// NAME=VALUE entries of setEnv, in the C locale, and hands back how it ended. Throws
// std::runtime_error only when the program cannot be started.
CommandOutcome runProgram(const std::vector<std::string> &argv,
                          const std::vector<std::string> &setEnv = {});

// As runProgram, for a program that must succeed: returns its standard output. Throws
// std::runtime_error with the command and its standard error unless it exits with status 0.
std::string runCommand(const std::vector<std::string> &argv,
                       const std::vector<std::string> &setEnv = {});

} // namespace box
