// The window library's one entry: opens the display and puts the front end up. The program
// finds it by name when it loads the library for --window.
#include <gtk/gtk.h>
#include <gtkmm/init.h>

#include <cstdlib>
#include <exception>

#include "desktopfrontend.h"

extern "C" __attribute__((visibility("default"))) boxhost::windowFrontEnd *
boxhostOpenWindow(const boxhost::windowFrontEnd::settings &how, std::string &why)
{
    // boxhost has set the locale the captions need; the toolkit must not set another.
    gtk_disable_setlocale();
    if (!gtk_init_check()) {
        const char *display = std::getenv("DISPLAY");
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        why = "cannot open the display";
        if (wayland && *wayland)
            why += std::string(" ") + wayland;
        else if (display && *display)
            why += std::string(" ") + display;
        return nullptr;
    }
    Gtk::init_gtkmm_internals();
    try {
        return new boxhost::desktopFrontEnd(how);
    } catch (const std::exception &problem) {
        why = problem.what();
        return nullptr;
    }
}
