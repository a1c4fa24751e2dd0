// Runs the real boxhost program (or a program that starts it) as a child process, bounded in time,
// and captures its exit status and everything it printed. The child shares the test's /var and
// environment.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int status = -1;        // exit code; 128 + signal when killed; -1 when not started or cut off
    bool timedOut = false;  // cut off at the bound (its process group was killed)
    std::string out;        // standard output
    std::string err;        // standard error
    std::string startError; // when it could not be started at all
    // Each line of out, parsed as JSON, in order; a line that is no JSON fails the test (standard
    // output carries the dump lines and nothing else).
    std::vector<nlohmann::json> jsonLines() const;
};

// Runs boxhost with args (everything after the program name) and waits for it to exit, at most
// boundSeconds; output still arriving after its exit (from a process it left behind) is not
// waited for. With environment ("NAME=value" each), that is boxhost's whole environment.
ProcessResult runBoxhost(const std::vector<std::string> &args, int boundSeconds = 30,
                         const std::optional<std::vector<std::string>> &environment = {});
// The same for another program, argv[0] looked up in PATH (one that starts boxhost in a
// setting of its own: another user, a namespace without privileges).
ProcessResult runCommand(const std::vector<std::string> &argv, int boundSeconds = 30,
                         const std::optional<std::vector<std::string>> &environment = {});

} // namespace testsupport
