#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>

#include <filesystem>
#include <stdexcept>

#include "desktopfrontend.h"

namespace {

bool hasSessionBus()
{
    if (!Glib::getenv("DBUS_SESSION_BUS_ADDRESS").empty())
        return true;
    const std::string runtime = Glib::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return !runtime.empty() && std::filesystem::is_socket(runtime + "/bus", ignored);
}

} // namespace

boxhost::frontEnd *boxhostOpenFrontEnd(const boxhost::frontEnd::settings &how)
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
    return new boxhost::desktopFrontEnd(how);
}
