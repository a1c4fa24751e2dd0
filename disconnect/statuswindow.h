// The disconnect window: runs the stop script while it is open and shows what the script prints;
// closing (green) is offered once the script has ended, or once it has run for too long. It owns
// the script's container from the loop start to the loop end; its widgets belong to the window.
#pragma once

#include "econsoleappcontainer.h"
#include "elabel.h"
#include "estring.h"
#include "etimer.h"
#include "windowframe.h"

class statusWindow : public eWindow {
public:
    // Builds the window with the close button hidden; nothing runs until the modal loop starts.
    statusWindow();
    // The container is gone by then (loop end); the widgets go with the window.
    ~statusWindow() override;

protected:
    // Loop start starts the script, loop end deletes its container; both answer 1 and go no
    // further. Every other event is the base window's, with its answer.
    int eventHandler(const eWidgetEvent &event) override;

private:
    // The script has exited (status ignored): the viewer may close now.
    void appClosed(int status);
    // The script has outrun its time: the viewer may close now, which ends it.
    void stopOverdue();
    // Appends one chunk of output, trailing line feeds trimmed to one, unless it is too short;
    // only the newest part of the text is kept.
    void dataAvail(const eString &chunk);

    eConsoleAppContainer *app = nullptr; // owned from loop start to loop end
    eTimer timer;                        // runs once, from the script's start until its end
    eButton *closeButton;
    eLabel *statusLabel;
    eString statusText; // what statusLabel holds, kept to add the next chunk to
    eStatusBar *statusBar;
};
