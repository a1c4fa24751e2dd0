// boxhost started by a test and left running, for the tests that end it from outside (a signal,
// a reader that goes away) and then look at what it left behind. It runs in a process group of
// its own, as a job a shell starts; its standard error goes to a file, its standard output to a
// file or to a pipe the test reads and may close. Owns the process: one still running when the
// object goes is killed with its group.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport.h"

namespace programtest {

class BoxhostChild {
public:
    enum class Output { toFile, toPipe };

    // Starts boxhost with args (everything after the program name); throws std::runtime_error
    // when it cannot. beforeExec runs in the forked process, to set up what boxhost inherits.
    explicit BoxhostChild(const std::vector<std::string> &args, Output out = Output::toFile,
                          const std::function<void()> &beforeExec = {});
    ~BoxhostChild();
    BoxhostChild(const BoxhostChild &) = delete;
    BoxhostChild &operator=(const BoxhostChild &) = delete;

    // Its process id, also its process group.
    int pid() const { return m_pid; }
    // The supervisor's child, which runs the plugin, or 0 if there is none.
    int pluginPid() const;
    // Waits for it to exit, at most boundMs: its exit code, 128 + the signal that killed it, or
    // nothing when it did not exit in time.
    std::optional<int> exitStatus(int boundMs = 15000);
    // What it wrote to standard error (and standard output, when that is a file) so far.
    std::string err() const;
    std::string out() const;
    // With output::toPipe: the pipe's read end, and closing it.
    int outFd() const { return m_outFd; }
    void closeOut();

private:
    testsupport::ScratchDir m_dir;
    int m_pid = -1;
    int m_outFd = -1;
    std::optional<int> m_status;
};

// The process id written in file, or 0 while there is none.
int pidIn(const std::string &file);

} // namespace programtest
