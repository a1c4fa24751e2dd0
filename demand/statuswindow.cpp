/*
 * Shows one check box for dial-on-demand and keeps its state in a marker file. The constructor
 * ticks the box if the marker is readable. Nothing changes while the window is open: on closing,
 * the marker is created or removed first, and the script is then started or stopped to match.
 */
#include "statuswindow.h"

#include <unistd.h>

namespace {
bool markerReadable()
{
    return access("/var/etc/.demandppp", R_OK) == 0;
}
} // namespace

statusWindow::statusWindow() : eWindow(0)
{
    frame::placeWindow(*this, "GPRS Demand " GPRSLINK_PUBLISHER);

    demandCheck = new eCheckbox(this, 0, 1, false, "eCheckBox");
    demandCheck->setText(frame::translated("Enable demand GPRS"));
    demandCheck->move(ePoint{10, 20});
    demandCheck->resize(eSize{250, 40});
    demandCheck->setHelpText(frame::translated("enable/disable demand gprs ppp session"));
    if (markerReadable())
        demandCheck->setCheck(1);

    closeButton = frame::makeCloseButton(*this, 10);
    statusBar = frame::makeStatusBar(*this);
}

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::execBegin:
        return 1;
    case eWidgetEvent::execDone:
        // Has to come before the marker is read again below. Both commands can be repeated: touch
        // accepts an existing file, and rm -f a missing one.
        frame::runCommand(demandCheck->isChecked() ? "touch /var/etc/.demandppp"
                                                   : "rm -f /var/etc/.demandppp");
        // Follow the marker, not the check box: the command above may have failed.
        frame::runCommand(markerReadable() ? "/var/script/gprsdemand_script.sh start &"
                                           : "/var/script/gprsdemand_script.sh stop &");
        return 1;
    default:
        return eWindow::eventHandler(event);
    }
}
