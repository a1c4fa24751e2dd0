#pragma once

#include "windowframe.h"

// Runs the stop script and shows its output. The close button appears when the script exits.
// It also appears if the script cannot start or hangs, because the window has no other way out.
class statusWindow : public eWindow {
public:
    statusWindow();

protected:
    int eventHandler(const eWidgetEvent &event) override;

private:
    void appClosed(int status);
    void dataAvail(eString chunk);
    void scriptTimedOut();

    eConsoleAppContainer *app = nullptr; // Owned from execBegin to execDone.
    eButton *closeButton;
    eLabel *statusLabel;
    eStatusBar *statusBar;
    eTimer timer;
};
