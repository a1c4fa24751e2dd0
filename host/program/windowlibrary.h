// Loads the window library, the desktop front end of boxhost --window, only when it is asked
// for: every other run starts without the desktop's toolkit. The library stays loaded for the
// rest of the process, as the toolkit's sources on the main loop may outlive the front end.
#pragma once

#include <memory>
#include <string>

#include "windowfrontend.h"

namespace boxhost {

// A display is named in the environment (DISPLAY or WAYLAND_DISPLAY); when not, why says so as
// one sentence.
bool displayNamed(std::string &why);

// The front end with its window up; nullptr and why (one line) when the library cannot be
// loaded or the display cannot be opened.
std::unique_ptr<windowFrontEnd> openWindowFrontEnd(const windowFrontEnd::settings &how,
                                                   std::string &why);

} // namespace boxhost
