#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "step.h"

class eWidget;

namespace boxhost {

// Runs steps against the first modal window that opens after the driver is made. Each step gets
// its own iteration of the main loop, so output and timers are delivered between steps.
class StepDriver : public sigc::trackable {
public:
    struct Settings {
        // Applies to each step, and to the opening and closing of the window.
        int timeoutMs = 10000;
        std::string messagePrefix;
        std::function<Result<>(const std::string &line)> writeDump;
        // Is optional. If it returns, the driver closes the window.
        std::function<void(const std::string &message)> onFailure;
    };

    StepDriver(std::vector<Step> steps, Settings settings);
    ~StepDriver();
    StepDriver(const StepDriver &) = delete;
    StepDriver &operator=(const StepDriver &) = delete;

    // Succeeds if every step passed and the window then closed.
    Result<> outcome() const;

private:
    void onModalStarted(eWidget *window);
    void onModalEnded(eWidget *window);
    void onWidgetDestroyed(eWidget *widget);
    void onTreeChanged(eWidget *widget);

    bool isDriving() const;
    void runStep();
    void finishStep(const Result<> &outcome = {});
    void beginWait();
    bool checkWait();
    void waitForClose();
    void fail(const std::string &message);
    void disconnectSources();
    eWidget &topWindow() const;
    std::string stepName(std::size_t index) const;
    std::string timeoutText() const;
    std::string stepTimedOut() const;
    // Sets the supervisor's deadline, which also holds while the plugin blocks the main loop. With
    // `expired`, the driver's own timer runs it after the same time, while the loop runs. The
    // supervisor waits a little longer, so the driver's fuller message comes first.
    void setDeadline(int ms, const std::string &message, std::function<void()> expired = {});

    std::vector<Step> m_steps;
    Settings m_settings;
    eWidget *m_window = nullptr;
    std::size_t m_next = 0;
    bool m_opened = false;
    bool m_closed = false;
    std::optional<std::string> m_failure;
    sigc::connection m_nextStep, m_timeout, m_poll, m_recheck, m_treeWatch;
};

// Writes a duration as boxhost's messages do, such as "0.5 s".
std::string secondsText(int ms);

} // namespace boxhost
