#include "statuswindow.h"

namespace {
constexpr const char *stopCommand = "/var/script/gprs_script.sh stop";
// Hanging up takes a few seconds. A script that needs this long is stuck, and the close button
// then appears anyway, so that the viewer is never shut in the window.
constexpr long scriptTimeoutMs = 30'000;
// The scripts write each message in one piece longer than this, so a shorter chunk is a
// fragment, such as a lone line feed, and is dropped.
constexpr eString::size_type minChunkBytes = 11;
} // namespace

statusWindow::statusWindow() : eWindow(0), timer(eApp)
{
    frame::placeWindow(*this, "GPRS " GPRSLINK_PUBLISHER);

    statusLabel = new eLabel(this, 0, 0, "eLabel");
    statusLabel->move(ePoint{10, 10});
    statusLabel->resize(eSize{480, 250});
    statusLabel->setText("Status:\n");
    statusLabel->setFlags(1); // The host defines this flag. In boxhost it wraps long lines.

    closeButton = frame::makeCloseButton(*this, 10, /*hidden=*/true);
    statusBar = frame::makeStatusBar(*this);

    timer.signalTimeout().connect(sigc::mem_fun(*this, &statusWindow::scriptTimedOut));
}

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::execBegin:
        app = new eConsoleAppContainer(stopCommand);
        if (!app->running()) {
            // No exit signal is connected and no timer started on this path, so the button has to
            // be shown here.
            closeButton->show();
            return 1;
        }
        app->signalAppClosed().connect(sigc::mem_fun(*this, &statusWindow::appClosed));
        app->signalDataAvail().connect(sigc::mem_fun(*this, &statusWindow::dataAvail));
        timer.start(scriptTimeoutMs, true);
        frame::appendStatus(*statusLabel, "disconnect...\n");
        return 1;
    case eWidgetEvent::execDone:
        delete app;
        app = nullptr;
        return 1;
    default:
        return eWindow::eventHandler(event);
    }
}

void statusWindow::appClosed(int /*status*/)
{
    timer.stop();
    closeButton->show();
}

void statusWindow::dataAvail(eString chunk)
{
    if (chunk.size() < minChunkBytes)
        return;
    // Leaves one line break per chunk: "link down\n\n\n" is shown as "link down\n". The check for
    // empty is needed because a chunk may consist of line breaks alone.
    while (!chunk.empty() && chunk.back() == '\n')
        chunk.pop_back();
    frame::appendStatus(*statusLabel, chunk, "\n");
}

void statusWindow::scriptTimedOut()
{
    // The script is not killed, so its output can still arrive, and a late exit just shows the
    // button again.
    closeButton->show();
}
