// The window library's entry, as the program finds it: the front end of boxhost --window.
#pragma once

#include "frontend.h"

namespace boxhost {

// The name of the window library's frontEndEntryFn.
constexpr const char *windowEntryName = "boxhostOpenWindow";

} // namespace boxhost
