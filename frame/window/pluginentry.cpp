// Each plugin compiles this file with its own statusWindow.
#include "statuswindow.h"

extern "C" __attribute__((visibility("default"))) int plugin_exec(void * /*hostArgument*/)
{
    statusWindow window;
    window.show();
    window.exec();
    window.hide();
    return 0;
}
