#include "windowlibrary.h"

#include <cstdlib>

#include "runtimelibrary.h"

namespace boxhost {
namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

} // namespace

bool displayNamed(std::string &why)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return true;
    why = "--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

std::unique_ptr<windowFrontEnd> openWindowFrontEnd(const windowFrontEnd::settings &how,
                                                   std::string &why)
{
    const auto open = runtimeEntryOf<windowEntryFn>(
        BOXHOST_WINDOW_LIBRARY, BOXHOST_WINDOW_LIBRARY_PATH, windowEntryName, why);
    if (!open)
        return nullptr;
    return std::unique_ptr<windowFrontEnd>(open(how, why));
}

} // namespace boxhost
