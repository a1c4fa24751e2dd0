#include "statuswindow.h"

#include <unistd.h>

#include <cstdlib>

namespace {
const char *const markerPath = "/var/etc/.demandppp";

bool markerReadable()
{
    return access(markerPath, R_OK) == 0;
}

void run(const char *command)
{
    // A failed command shows in the marker, which decides what follows.
    const int ignored = std::system(command);
    (void)ignored;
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

statusWindow::~statusWindow() = default;

int statusWindow::eventHandler(const eWidgetEvent &event)
{
    switch (event.type) {
    case eWidgetEvent::execBegin:
        return 1;
    case eWidgetEvent::execDone:
        run(demandCheck->isChecked() ? "touch /var/etc/.demandppp" : "rm -f /var/etc/.demandppp");
        // What is stored, not what the box says, decides: a marker that could not be written
        // must not leave the script running on a setting that is not there.
        run(markerReadable() ? "/var/script/gprsdemand_script.sh start &"
                             : "/var/script/gprsdemand_script.sh stop &");
        return 1;
    default:
        return eWindow::eventHandler(event);
    }
}
