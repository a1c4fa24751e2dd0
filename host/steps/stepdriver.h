// Drives the first modal window that opens through a list of steps on the host's main loop, as
// a viewer with a remote would. Steps begin once the window's loop has started; between steps
// the loop dispatches what is pending; a wait is checked again when the tree changes and given up
// at its deadline. Owns its steps and every main-loop source it adds.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "step.h"

class eWidget;

namespace boxhost {

class stepDriver : public sigc::trackable {
public:
    struct settings {
        // How long each wait, and the wait for the window to close after the last step, may take.
        int timeoutMs = 10000;
        // Where dump lines go, one per dump step, flushed at once; nullptr means standard output.
        std::ostream *dumpTo = nullptr;
        // Called once when a wait times out or a callable step throws, with a message naming
        // the step. If it returns, the driver closes the window so that the plugin can return.
        std::function<void(const std::string &message)> onFailure;
        // Told, at each step, how long the plugin may take before the run has to end even if the
        // main loop is held, and the message to end it with; ms 0 when nothing is pending.
        std::function<void(int ms, const std::string &message)> bound;
    };

    // Starts watching for the window; nothing runs until its modal loop has started.
    stepDriver(std::vector<step> steps, settings how);
    ~stepDriver();
    stepDriver(const stepDriver &) = delete;
    stepDriver &operator=(const stepDriver &) = delete;

    // Every step ran and held, and the window then closed in time.
    bool complete() const;
    // Why the run is not complete, as one line; empty when complete().
    std::string problem() const;
    // From any thread: no further step runs (the run is being ended).
    void halt() { halted = true; }

private:
    void onModalStarted(eWidget *window);
    void onModalEnded(eWidget *window);
    void onWidgetDestroyed(eWidget *widget);
    void onTreeChanged(eWidget *widget);

    bool driving() const;
    void scheduleStep();
    void runStep();
    // Runs work, an action step's own code, which may throw; a throw fails the run, naming the
    // step.
    bool attempt(const std::function<void()> &work);
    void finishStep();
    void beginWait();
    bool checkWait();
    void endWait();
    void beginCloseWait();
    void fail(const std::string &message);
    void stopSources();
    // The window a viewer sees now: the innermost modal one.
    eWidget &shownWindow() const;
    std::string named(std::size_t index) const;
    void setBound(int ms, const std::string &message) const;

    std::vector<step> steps;
    settings how;
    eWidget *window = nullptr;
    std::size_t next = 0;
    bool opened = false;
    bool closed = false;
    bool failedRun = false;
    bool recheckPending = false;
    std::atomic<bool> halted{false};
    std::string failure;

    sigc::connection stepSource, sleepSource, deadline, poll, recheck, treeWatch;
};

} // namespace boxhost
