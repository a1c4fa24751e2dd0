#pragma once

#include "windowframe.h"

// Switches dial-on-demand on or off. The setting is a marker file, written when the window closes.
class statusWindow : public eWindow {
public:
    statusWindow();

protected:
    int eventHandler(const eWidgetEvent &event) override;

private:
    eButton *closeButton;
    eStatusBar *statusBar;
    eCheckbox *demandCheck;
};
