// A test plugin that misbehaves on request. It shows the frame window and returns 7, unless
// ODDPLUGIN says otherwise:
//   nowindow   returns 0 without opening a window
//   libraries  does the same, after printing the file of every loaded library
//   crash      dies of SIGSEGV
//   throw      lets an exception escape
//   busy       creates /var/busy, then blocks for a while before the window opens
//   exitN      calls exit(N) instead of returning, as exit0 or exit7
//   exitLater  opens the window, then calls exit(0) once it has closed
//   deaf       blocks every signal, then opens the window
// Each line of ODDPLUGIN_SYSTEM is run with system() before the window opens.
// ODDPLUGIN_LOAD makes its constructor misbehave while the host loads it: loop, crash or exit.
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "windowframe.h"

__attribute__((constructor)) static void onLoad()
{
    const char *mode = std::getenv("ODDPLUGIN_LOAD");
    if (!mode)
        return;
    if (std::strcmp(mode, "loop") == 0)
        for (;;)
            pause();
    if (std::strcmp(mode, "crash") == 0)
        std::raise(SIGSEGV);
    if (std::strcmp(mode, "exit") == 0)
        std::exit(0);
}

extern "C" __attribute__((visibility("default"))) int plugin_exec(void *)
{
    const char *mode = std::getenv("ODDPLUGIN");
    if (mode && std::strcmp(mode, "nowindow") == 0)
        return 0;
    if (mode && std::strncmp(mode, "exit", 4) == 0 && std::isdigit(mode[4]))
        std::exit(std::atoi(mode + 4));
    if (mode && std::strcmp(mode, "deaf") == 0) {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, nullptr);
    }
    if (mode && std::strcmp(mode, "crash") == 0)
        std::raise(SIGSEGV);
    if (mode && std::strcmp(mode, "busy") == 0) {
        if (FILE *begun = std::fopen("/var/busy", "w"))
            std::fclose(begun);
        const timespec busy = {1, 500000000};
        nanosleep(&busy, nullptr);
    }
    if (mode && std::strcmp(mode, "throw") == 0)
        throw std::runtime_error("boom");
    if (const char *commands = std::getenv("ODDPLUGIN_SYSTEM")) {
        std::istringstream lines(commands);
        for (std::string command; std::getline(lines, command);)
            std::ignore = std::system(command.c_str());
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
    if (mode && std::strcmp(mode, "exitLater") == 0)
        std::exit(0);
    return 7;
}
