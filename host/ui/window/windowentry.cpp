#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "desktopfrontend.h"

// Xlib defines macros that break glibmm and gtkmm, so it comes after them.
#include <gdk/x11/gdkx.h>

namespace {

std::function<void(int signal)> endWhenTheDisplayGoes;

// GDK's handler would _exit(1) without a word, which reads as the plugin's failure. Xlib calls
// this once the connection is lost, and it must not return. See XSetIOErrorHandler(3).
int onDisplayLost(Display *)
{
    endWhenTheDisplayGoes(SIGHUP);
    std::abort();
}

bool hasSessionBus()
{
    if (!Glib::getenv("DBUS_SESSION_BUS_ADDRESS").empty())
        return true;
    const std::string runtime = Glib::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return !runtime.empty() && std::filesystem::is_socket(runtime + "/bus", ignored);
}

} // namespace

boxhost::FrontEnd *boxhostOpenFrontEnd(const boxhost::FrontEnd::Settings &settings)
{
    // Without a session bus, GTK's accessibility would start one or print a warning. The variable
    // stays set, because changing the environment is unsafe once GTK has started its threads.
    if (!hasSessionBus())
        Glib::setenv("GTK_A11Y", "none", /*overwrite=*/false);
    // --lang has already set the locale.
    gtk_disable_setlocale();
    if (!gtk_init_check()) {
        const std::string wayland = Glib::getenv("WAYLAND_DISPLAY");
        throw std::runtime_error("cannot open the display " +
                                 (wayland.empty() ? Glib::getenv("DISPLAY") : wayland));
    }
    Gtk::init_gtkmm_internals();
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default()) && settings.onEnd) {
        endWhenTheDisplayGoes = settings.onEnd;
        XSetIOErrorHandler(onDisplayLost);
    }
    return new boxhost::DesktopFrontEnd(settings);
}
