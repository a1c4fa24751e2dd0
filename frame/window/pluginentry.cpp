// The entry the host calls. Each plugin compiles this file with its own statusWindow.
#include "statuswindow.h"

extern "C" __attribute__((visibility("default"))) int plugin_exec(void *hostArgument)
{
    (void)hostArgument; // the host's argument carries nothing these windows use
    statusWindow window;
    window.show();
    window.exec();
    window.hide();
    return 0;
}
