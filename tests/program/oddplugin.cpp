// A test-only plugin that misbehaves on request, for the program's exit paths. ODDPLUGIN set to
// "nowindow" returns at once without opening a window, "libraries" does the same after printing
// the file of every library the host has loaded, one a line, and "crash" dies of SIGSEGV; otherwise
// it shows the frame window and returns 7 once it is closed. ODDPLUGIN_SYSTEM, when set, is run
// with system() before the window opens. "busy" keeps the main thread from the loop for a while
// before the window opens, as a slow machine may, without system(): /var/busy says it has begun.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "windowframe.h"

extern "C" __attribute__((visibility("default"))) int plugin_exec(void *)
{
    const char *mode = std::getenv("ODDPLUGIN");
    if (mode && std::strcmp(mode, "nowindow") == 0)
        return 0;
    if (mode && std::strcmp(mode, "crash") == 0)
        std::raise(SIGSEGV);
    if (mode && std::strcmp(mode, "busy") == 0) {
        if (FILE *begun = std::fopen("/var/busy", "w"))
            std::fclose(begun);
        const timespec busy = {1, 500000000};
        nanosleep(&busy, nullptr);
    }
    if (const char *command = std::getenv("ODDPLUGIN_SYSTEM")) {
        const int ignored = std::system(command);
        (void)ignored;
    }
    if (mode && std::strcmp(mode, "libraries") == 0) {
        if (FILE *maps = std::fopen("/proc/self/maps", "r")) {
            char line[4096];
            while (std::fgets(line, sizeof line, maps))
                if (const char *file = std::strchr(line, '/'))
                    std::fputs(file, stdout);
            std::fclose(maps);
        }
        return 0;
    }
    eWindow window(0);
    frame::placeWindow(window, "odd");
    frame::makeCloseButton(window, 10);
    frame::makeStatusBar(window);
    window.show();
    window.exec();
    window.hide();
    return 7;
}
