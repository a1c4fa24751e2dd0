#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "descriptor.h"
#include "notice.h"
#include "result.h"
#include "terminalguard.h"

namespace boxhost {

// A plugin may block in system() or crash at any time, so it runs in a child process. The parent
// does what must still work then: it handles signals and the deadline, reaps orphans as init
// does on a box, restores the terminal and kills the commands that still run.
class Supervisor {
public:
    struct Settings {
        bool usesTerminal = false;
        bool killLeftovers = false;
    };

    explicit Supervisor(Settings settings) : m_settings(settings) {}

    // Forks, and calls childMain in the child. Returns boxhost's exit status in the parent.
    Result<int> run(const std::function<int()> &childMain);

private:
    struct Outcome {
        int exitStatus;
        std::string message;
    };

    void prepareChild(int supervisorPid) const;
    // Returns nothing if the child ended by itself.
    std::optional<Outcome> watchChild();
    std::optional<Outcome> handleSignal();
    void readNotice();
    // Returns true if it reaped any.
    bool reapChildren();
    // Returns true if it had to kill the child.
    bool stopChild();
    Outcome chooseOutcome(const std::optional<Outcome> &earlyEnd, bool killed) const;
    Outcome childOutcome() const;
    std::string describeExit(int status) const;
    std::string describeCrash(int signal) const;
    std::string describeSignal(int signal) const;
    void discardOutput() const;
    void killCommands();
    void killLeftovers();

    Settings m_settings;
    std::optional<TerminalGuard> m_terminal;
    Descriptor m_signals;
    Descriptor m_notices;
    int m_child = -1;
    std::optional<int> m_childStatus;
    // A shell that execs boxhost hands over its own children, such as the tee of `> >(tee log)`.
    std::set<int> m_inheritedProcesses;

    // The child's notices set the rest.
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::string m_deadlineMessage;
    std::set<int> m_commandGroups;
    std::vector<Descriptor> m_outputPipes;
    bool m_pluginRunning = false;
    std::string m_activity;
    std::optional<std::string> m_uncaughtException;
    std::optional<int> m_announcedExit;
    std::string m_terminalReset;
};

} // namespace boxhost
