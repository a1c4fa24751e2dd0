#pragma once

#include "ewidget.h"

// A top-level widget with a title.
class E_HOST_API eWindow : public eWidget {
public:
    explicit eWindow(int takeFocus = 0);
    ~eWindow() override;

protected:
    // The client area lies inside the border and below the title bar.
    void recalcClientRect() override;
    // Handles shortcut keys, focus movement and "ok". Passes other events on to eWidget.
    int eventHandler(const eWidgetEvent &event) override;
};
