#pragma once

#include <memory>
#include <optional>
#include <string>

#include "descriptor.h"
#include "hostapi.h"
#include "result.h"

namespace boxhost {

// Runs "/bin/sh -c LINE" in its own session and process group. The supervisor knows the group for
// as long as the shell runs, and kills it if the run ends early. What a finished command leaves
// running stays.
class E_HOST_API ShellCommand {
public:
    struct Pipes {
        int input;        // Becomes the command's stdin.
        int output;       // Becomes its stdout and stderr.
        int outputReader; // Is the other end of `output`.
    };

    // Without `redirect`, the command inherits the caller's descriptors, as with system(3).
    static Result<std::unique_ptr<ShellCommand>> start(const std::string &line,
                                                       const std::optional<Pipes> &redirect = {});
    // Kills every running command of this process. Is async-signal-safe.
    static void killAll();

    ~ShellCommand() { kill(); }
    ShellCommand(const ShellCommand &) = delete;
    ShellCommand &operator=(const ShellCommand &) = delete;

    int pid() const { return m_pid; }
    // Blocks until the shell exits, and returns its wait status.
    int wait();
    // Kills the group and blocks until it is gone. Does nothing if the shell has exited.
    // outputReader is its output pipe, if the caller normally reads one.
    void kill(int outputReader = -1);

private:
    explicit ShellCommand(int pid) : m_pid(pid) {}
    bool reapShell(int waitOptions);

    int m_pid;
    std::optional<int> m_status;
};

} // namespace boxhost
