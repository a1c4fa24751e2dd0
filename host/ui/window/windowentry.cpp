// The window library's one entry: opens the display and puts the front end up. The program
// finds it by name when it loads the library for --window.
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <type_traits>

#include "desktopfrontend.h"
#include "windowentry.h"

namespace {

constexpr const char *accessibility = "GTK_A11Y";

// The desktop's session bus, if it has one: where it says, or at its usual place.
bool sessionBusThere()
{
    if (!Glib::getenv("DBUS_SESSION_BUS_ADDRESS").empty())
        return true;
    const std::string runtime = Glib::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return !runtime.empty() && std::filesystem::is_socket(runtime + "/bus", ignored);
}

// The toolkit's accessibility looks for the session bus as the window comes up and, where there
// is none, starts a bus of its own (dbus-launch) or warns on the viewer's terminal that it
// cannot. Without a session bus no assistive tool can reach the window anyway: then the toolkit
// is told not to look, for as long as it starts up, unless the viewer has said otherwise.
class noBusLookedFor {
public:
    noBusLookedFor() : m_set(!std::getenv(accessibility) && !sessionBusThere())
    {
        if (m_set)
            Glib::setenv(accessibility, "none");
    }
    // What the plugin starts inherits the environment boxhost had.
    ~noBusLookedFor()
    {
        if (m_set)
            Glib::unsetenv(accessibility);
    }
    noBusLookedFor(const noBusLookedFor &) = delete;
    noBusLookedFor &operator=(const noBusLookedFor &) = delete;

private:
    bool m_set;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boxhost::frontEnd *
boxhostOpenWindow(const boxhost::frontEnd::settings &how, std::string &why)
{
    const noBusLookedFor noBus;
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

static_assert(std::is_same_v<decltype(&boxhostOpenWindow), boxhost::frontEndEntryFn>);
