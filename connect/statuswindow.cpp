#include "statuswindow.h"

namespace {
constexpr const char *startCommand = "/var/script/gprs_script.sh start";
constexpr const char *stopCommand = "/var/script/gprs_script.sh stop";
// The scripts write each message in one piece longer than this, so a shorter chunk is a
// fragment, such as a lone line feed, and is dropped.
constexpr eString::size_type minChunkBytes = 6;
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
    abortButton->signalSelected().connect(sigc::mem_fun(*this, &statusWindow::abortPressed));

    closeButton = frame::makeCloseButton(*this, 150);
    statusBar = frame::makeStatusBar(*this);

    timer.signalTimeout().connect(sigc::mem_fun(*this, &statusWindow::stateLoop));
}

statusWindow::~statusWindow()
{
    // The window can go away while the script is still running, and the timer is then still
    // active, since appClosed has not stopped it.
    if (timer.isActive())
        timer.stop();
}

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::execBegin:
        app = new eConsoleAppContainer(startCommand);
        if (!app->running())
            return 1;
        app->signalAppClosed().connect(sigc::mem_fun(*this, &statusWindow::appClosed));
        app->signalDataAvail().connect(sigc::mem_fun(*this, &statusWindow::dataAvail));
        timer.start(1000, false);
        frame::appendStatus(*statusLabel, "connecting.");
        return 1;
    case eWidgetEvent::execDone:
        // Deleting a null pointer does nothing, so this also holds if the script was never
        // started. Clearing the pointer keeps abortPressed from using a deleted container.
        delete app;
        app = nullptr;
        return 1;
    default:
        return eWindow::eventHandler(event);
    }
}

// The tick does nothing: output and the script's end arrive as signals, so there is nothing to
// poll. The timer only runs while the script does.
void statusWindow::stateLoop() {}

void statusWindow::appClosed(int /*status*/)
{
    timer.stop();
    closeButton->show();
    abortButton->hide();
}

void statusWindow::abortPressed()
{
    statusLabel->hide();
    // Kill first, or the start script could bring the link up after the stop command.
    if (app)
        app->kill();
    frame::runCommand(stopCommand);
}

void statusWindow::dataAvail(eString chunk)
{
    if (chunk.size() < minChunkBytes)
        return;
    // The line break goes before the chunk, because "connecting." was appended without one.
    frame::appendStatus(*statusLabel, "\n", chunk);
}
