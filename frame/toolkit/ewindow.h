// eWindow: a top-level widget with a title. Its eventHandler carries the remote-control rules:
// shortcut keys, focus movement and "ok" on the focused widget.
#pragma once

#include "ewidget.h"

class E_HOST_API eWindow : public eWidget {
public:
    // takeFocus as for eWidget; windows are built with 0.
    explicit eWindow(int takeFocus = 0);
    ~eWindow() override;

protected:
    // The client area lies inside the border and below the title bar.
    void recalcClientRect() override;
    // Handles key presses; any other event is left to eWidget and its answer returned.
    int eventHandler(const eWidgetEvent &event) override;
};
