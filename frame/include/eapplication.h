// eApplication: the host's main loop. There is one, eApp, for the life of the host; timers and
// child processes are dispatched by it, and modal windows run nested loops on it.
#pragma once

#include "hostapi.h"

class eWidget;

class E_HOST_API eApplication {
public:
    // Makes this the host's main loop and points eApp at it.
    eApplication();
    ~eApplication();
    eApplication(const eApplication &) = delete;
    eApplication &operator=(const eApplication &) = delete;

    // Runs the loop until quit(); returns quit's code.
    int exec();
    void quit(int code = 0);

    // The window whose modal loop is innermost, or nullptr outside exec().
    eWidget *getModalWindow() const;
    // Delivers a remote-control key (an eKey) to the modal window; nonzero when it was handled.
    int pressKey(int key);

    // For eWidget::exec only: the modal loop of window begins or ends.
    void enterModal(eWidget *window);
    void leaveModal(eWidget *window);

private:
    struct Private;
    Private *d;
};

// The host's main loop, set while an eApplication exists.
extern E_HOST_API eApplication *eApp;
