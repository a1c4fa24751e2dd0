// Gives a test program an empty /var of its own, so that it cannot act on the machine's.
#pragma once

#include <string>

#include "privatevar.h"

namespace boxhost {

// Call this first in main(), before any thread starts. If it fails, the caller must run nothing.
bool enterFreshVar(std::string &error);

// Tells whether /var is still that mount. Check this before emptying or filling /var.
bool privateVarInPlace();

// Mounts another empty tmpfs on /var, which only the calling thread and its children see.
Result<PrivateVar> mountFreshVar();

} // namespace boxhost
