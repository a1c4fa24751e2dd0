// The connect window: runs the connection script while it is open, shows what the script prints,
// and lets the viewer abort the attempt (red) or close (green). It owns the script's container
// from the loop start to the loop end; its widgets belong to the window.
#pragma once

#include "econsoleappcontainer.h"
#include "elabel.h"
#include "estring.h"
#include "etimer.h"
#include "windowframe.h"

class statusWindow : public eWindow {
public:
    // Builds the window and its widgets; nothing runs until the modal loop starts.
    statusWindow();
    // Stops the timer if it still runs; the container is gone by then (loop end).
    ~statusWindow() override;

protected:
    // Loop start starts the script, loop end deletes its container; both answer 1 and go no
    // further. Every other event is the base window's, with its answer.
    int eventHandler(const eWidgetEvent &event) override;

private:
    // The timer's tick: the window has nothing to do on it.
    void stateLoop();
    // The script has exited (status ignored): only closing is left.
    void appClosed(int status);
    // Hides the text, ends the script and runs the stop command, waiting for it.
    void abortPressed();
    // Appends one chunk of the script's output unless it is too short to carry anything; only
    // the newest part of the text is kept.
    void dataAvail(const eString &chunk);

    eConsoleAppContainer *app = nullptr; // owned from loop start to loop end
    eTimer timer;
    eButton *closeButton;
    eButton *abortButton;
    eLabel *statusLabel;
    eString statusText; // what statusLabel holds, kept to add the next chunk to
    eStatusBar *statusBar;
};
