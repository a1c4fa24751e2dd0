// ProcessState: what of the whole process a test case may change for its own run but must give
// back: the working directory, the environment, the signal dispositions and the signal mask.
// The test main takes one before each case and compares after it, so that a case that leaves
// the process changed fails by name, instead of some later case failing for it.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace testsupport {

class ProcessState {
public:
    // The state of the process now.
    static ProcessState now();

    // What differs in later from this, one line per difference; empty when nothing does.
    std::vector<std::string> changesIn(const ProcessState &later) const;
    // Sets the process back to this state.
    void restore() const;

private:
    std::string m_directory;
    std::vector<std::string> m_environment;       // "NAME=value", sorted
    std::vector<struct sigaction> m_dispositions; // by signal number
    sigset_t m_mask{};
};

} // namespace testsupport
