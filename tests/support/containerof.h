#pragma once

#include <cstddef>

#include "econsoleappcontainer.h"
#include "ewindow.h"

namespace testsupport {

// Returns the container of a connect or disconnect window, or null if it has none. Both windows
// declare it as their first member, and the plugins export no symbol through which to ask.
inline eConsoleAppContainer *containerOf(eWidget &window)
{
    struct ScriptWindow : eWindow {
        eConsoleAppContainer *app;
    };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t offset = offsetof(ScriptWindow, app);
#pragma GCC diagnostic pop
    return *reinterpret_cast<eConsoleAppContainer **>(reinterpret_cast<char *>(&window) + offset);
}

} // namespace testsupport
