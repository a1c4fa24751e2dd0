#include "statuswindow.h"

#include <cstdlib>

#include "eapplication.h"

namespace {
const char *const startCommand = "/var/script/gprs_script.sh start";
const char *const stopCommand = "/var/script/gprs_script.sh stop";
// Chunks this short are progress dots and bare line ends: they would only clutter the text.
constexpr eString::size_type shortestKept = 6;
} // namespace

statusWindow::statusWindow() : eWindow(0), timer(eApp)
{
    frame::placeWindow(*this, "GPRS " GPRSLINK_PUBLISHER);

    statusLabel = new eLabel(this, 0, 0, "eLabel");
    statusLabel->move(ePoint{10, 10});
    statusLabel->resize(eSize{480, 270});
    statusLabel->setText("Status:\n");

    abortButton = frame::makeButton(*this, 10, frame::translated("abort"),
                                    frame::translated("abort connection attempt"), "red");
    frame::connectHandler(abortButton->signalSelected(), *this, &statusWindow::abortPressed);

    closeButton = frame::makeCloseButton(*this, 150);
    statusBar = frame::makeStatusBar(*this);

    frame::connectHandler(timer.signalTimeout(), *this, &statusWindow::stateLoop);
}

statusWindow::~statusWindow()
{
    if (timer.isActive())
        timer.stop();
}

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::execBegin:
        app = new eConsoleAppContainer(startCommand);
        if (!app->running())
            return 1; // the window stays as built; abort and close still work
        frame::connectHandler(app->signalAppClosed(), *this, &statusWindow::appClosed);
        frame::connectHandler(app->signalDataAvail(), *this, &statusWindow::dataAvail);
        timer.start(1000, false);
        frame::appendNewest(*statusLabel, statusText, "connecting.", eString());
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

void statusWindow::stateLoop() {}

void statusWindow::appClosed(int status)
{
    (void)status; // how the script ended shows in what it printed
    timer.stop();
    closeButton->show();
    abortButton->hide();
}

void statusWindow::abortPressed()
{
    statusLabel->hide();
    if (app) // only a loop end that came early leaves none
        app->kill();
    // The stop script must have finished before the viewer can do anything else.
    const int ignored = std::system(stopCommand);
    (void)ignored;
}

void statusWindow::dataAvail(const eString &chunk)
{
    if (chunk.size() < shortestKept)
        return;
    frame::appendNewest(*statusLabel, statusText, "\n", chunk);
}
