// Loads the window library, the desktop front end of boxhost --window, only when it is asked
// for: every other run starts without the desktop's toolkit. The library stays loaded for the
// rest of the process, as the toolkit's sources on the main loop may outlive the front end.
#pragma once

#include <memory>
#include <string>

#include "result.h"
#include "windowfrontend.h"

namespace boxhost {

// The front end with its window up, or why (one line) not: the library cannot be loaded or the
// display cannot be opened.
result<std::unique_ptr<windowFrontEnd>> openWindowFrontEnd(const windowFrontEnd::settings &how);

} // namespace boxhost
