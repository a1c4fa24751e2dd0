/*
 * Builds a titled window with a close button and status bar through the frame helpers, and filters
 * its events.
 */
#include "statuswindow.h"

statusWindow::statusWindow() : eWindow(0)
{
    frame::placeWindow(*this, "GPRS " GPRSLINK_PUBLISHER);
    closeButton = frame::makeCloseButton(*this, 10);
    statusBar = frame::makeStatusBar(*this);
}

statusWindow::~statusWindow() = default;

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    // Both events stop here, so eWindow's handler never sees them.
    case eWidgetEvent::execBegin:
    case eWidgetEvent::execDone:
        return 1;
    default:
        return eWindow::eventHandler(event);
    }
}
