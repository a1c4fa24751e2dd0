#pragma once

#include "windowframe.h"

// Runs the connection script and shows its output. Red aborts the attempt, green closes.
class statusWindow : public eWindow {
public:
    statusWindow();
    ~statusWindow() override;

protected:
    int eventHandler(const eWidgetEvent &event) override;

private:
    void stateLoop();
    void appClosed(int status);
    void abortPressed();
    void dataAvail(eString chunk);

    eConsoleAppContainer *app = nullptr; // Owned from execBegin to execDone.
    eTimer timer;
    eButton *closeButton;
    eButton *abortButton;
    eLabel *statusLabel;
    eStatusBar *statusBar;
};
