// A window made of the shared frame alone: the place, the title, the close button and the status
// bar, with the event routing every plugin window has. Its widgets belong to the window.
#pragma once

#include "windowframe.h"

class statusWindow : public eWindow {
public:
    statusWindow();
    ~statusWindow() override;

protected:
    // Loop start and loop end have nothing to do here, but are answered as every plugin answers
    // them: 1, and no further. Every other event is the base window's, with its answer.
    int eventHandler(const eWidgetEvent &event) override;

private:
    eButton *closeButton;
    eStatusBar *statusBar;
};
