/*
 * Passes the settings to the window library's entry function, found by name, and returns the front
 * end or the reason for failure.
 */
#include "windowlibrary.h"

#include "runtimelibrary.h"

namespace boxhost {

result<std::unique_ptr<windowFrontEnd>> openWindowFrontEnd(const windowFrontEnd::settings &how)
{
    return makeThroughEntry<windowEntryFn>(BOXHOST_WINDOW_LIBRARY, BOXHOST_WINDOW_LIBRARY_PATH,
                                           windowEntryName, how);
}

} // namespace boxhost
