#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// A program under measurement. Its standard output and standard error share one pipe.
// Every failure throws.
class childProcess {
public:
    explicit childProcess(const std::vector<std::string> &argv);
    // Sends SIGTERM to a program that still runs, and waits for it.
    ~childProcess();
    childProcess(const childProcess &) = delete;
    childProcess &operator=(const childProcess &) = delete;

    void awaitLineStartingWith(const std::string &prefix);
    void awaitSuccessfulExit();

    // The program and its direct children that run the same executable. For boxhost these are
    // the supervisor and the plugin's process, but not the scripts.
    std::vector<pid_t> ownProcesses() const;

private:
    std::string m_program;
    pid_t m_pid = 0;
    std::FILE *m_output = nullptr;
};

} // namespace bench
