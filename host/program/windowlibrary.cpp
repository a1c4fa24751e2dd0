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

result<> displayNamed()
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return {};
    return failed("--window needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set");
}

result<std::unique_ptr<windowFrontEnd>> openWindowFrontEnd(const windowFrontEnd::settings &how)
{
    return makeThroughEntry<windowEntryFn>(BOXHOST_WINDOW_LIBRARY, BOXHOST_WINDOW_LIBRARY_PATH,
                                           windowEntryName, how);
}

} // namespace boxhost
