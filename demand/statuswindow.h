// The demand window: one check box that says whether GPRS is dialled on demand. The setting is
// the demand marker on disk; it is read when the window opens and written, and the demand script
// started or stopped, when it closes. The widgets belong to the window.
#pragma once

#include "echeckbox.h"
#include "windowframe.h"

class statusWindow : public eWindow {
public:
    // Builds the window with the box checked exactly when the marker is readable.
    statusWindow();
    ~statusWindow() override;

protected:
    // Loop end stores the box and applies what was stored; loop start has nothing to do. Both
    // answer 1 and go no further. Every other event is the base window's, with its answer.
    int eventHandler(const eWidgetEvent &event) override;

private:
    eButton *closeButton;
    eStatusBar *statusBar;
    eCheckbox *demandCheck;
};
