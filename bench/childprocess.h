#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// A program under measurement. Its standard output and standard error share one pipe, or, on a
// terminal, the terminal. Every failure throws.
class ChildProcess {
public:
    enum class Output { pipe, terminal };

    // A terminal is a pseudo-terminal of 100 columns and 40 rows, of type xterm-256color, and
    // the program leads a session of its own on it.
    explicit ChildProcess(const std::vector<std::string> &argv, Output to = Output::pipe);
    // Sends SIGTERM to a program that still runs, and waits for it, reading what it prints.
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    void awaitLineStartingWith(const std::string &prefix);
    void awaitSuccessfulExit();
    // Reads and drops what the program prints until the file exists.
    void drainUntilFileExists(const std::string &path);

    // The program and its direct children that run the same executable. For boxhost these are
    // the supervisor and the plugin's process, but not the scripts.
    std::vector<pid_t> ownProcesses() const;

private:
    std::string m_program;
    pid_t m_pid = 0;
    std::FILE *m_output = nullptr;
};

} // namespace bench
