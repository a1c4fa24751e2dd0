#include "statuswindow.h"

#include "eapplication.h"

namespace {
const char *const stopCommand = "/var/script/gprs_script.sh stop";
// A hang-up takes a few seconds even with a slow modem; a stop script still running after this
// is stuck (pppd ignoring its signal, a modem that never answers), and the viewer may leave.
constexpr long stopGraceMs = 30 * 1000;
// Chunks this short are progress dots and bare line ends: they would only clutter the text.
constexpr eString::size_type shortestKept = 11;
} // namespace

statusWindow::statusWindow() : eWindow(0), timer(eApp)
{
    frame::placeWindow(*this, "GPRS " GPRSLINK_PUBLISHER);

    statusLabel = new eLabel(this, 0, 0, "eLabel");
    statusLabel->move(ePoint{10, 10});
    statusLabel->resize(eSize{480, 250});
    statusLabel->setText("Status:\n");
    statusLabel->setFlags(eLabel::flagWrap);

    // Closing is offered only once the disconnection is over.
    closeButton = frame::makeCloseButton(*this, 10, true);
    statusBar = frame::makeStatusBar(*this);

    frame::connectHandler(timer.signalTimeout(), *this, &statusWindow::stopOverdue);
}

statusWindow::~statusWindow() = default;

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::execBegin:
        app = new eConsoleAppContainer(stopCommand);
        if (!app->running()) {
            // No exit will ever come to reveal the close button, and the modal window has no
            // other way out: offer it now.
            closeButton->show();
            return 1;
        }
        frame::connectHandler(app->signalAppClosed(), *this, &statusWindow::appClosed);
        frame::connectHandler(app->signalDataAvail(), *this, &statusWindow::dataAvail);
        timer.start(stopGraceMs, true);
        frame::appendNewest(*statusLabel, statusText, "disconnect...\n", eString());
        return 1;
    case eWidgetEvent::execDone:
        // Deleting the container ends a script that still runs.
        delete app;
        app = nullptr;
        return 1;
    default:
        return eWindow::eventHandler(event);
    }
}

void statusWindow::appClosed(int status)
{
    (void)status; // how the script ended shows in what it printed
    timer.stop();
    closeButton->show();
}

void statusWindow::stopOverdue()
{
    // The script goes on; closing the window ends it, as it would any time before its end.
    closeButton->show();
}

void statusWindow::dataAvail(const eString &chunk)
{
    if (chunk.size() < shortestKept)
        return;
    // Each chunk becomes one line, however many line ends the script printed after it.
    eString::size_type length = chunk.size();
    while (length > 0 && chunk[length - 1] == '\n')
        --length;
    frame::appendNewest(*statusLabel, statusText, chunk.substr(0, length), "\n");
}
