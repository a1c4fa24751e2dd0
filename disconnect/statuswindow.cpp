#include "statuswindow.h"

#include <sigc++/functors/mem_fun.h>

namespace {
const char *const stopCommand = "/var/script/gprs_script.sh stop";
// Chunks this short are progress dots and bare line ends: they would only clutter the text.
constexpr eString::size_type shortestKept = 11;
} // namespace

statusWindow::statusWindow() : eWindow(0)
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
        app->signalAppClosed().connect(sigc::mem_fun(*this, &statusWindow::appClosed));
        app->signalDataAvail().connect(sigc::mem_fun(*this, &statusWindow::dataAvail));
        statusLabel->setText(statusLabel->getText() + "disconnect...\n");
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
    closeButton->show();
}

void statusWindow::dataAvail(eString chunk)
{
    if (chunk.size() < shortestKept)
        return;
    // Each chunk becomes one line, however many line ends the script printed after it.
    while (!chunk.empty() && chunk.back() == '\n')
        chunk.pop_back();
    statusLabel->setText(statusLabel->getText() + chunk + "\n");
}
