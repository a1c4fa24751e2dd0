#pragma once

#include <string>

#include "descriptor.h"

namespace boxhost {

// Uses one write(), because the scripts share standard error and could split the line.
inline void printError(const std::string &message)
{
    writeAll(STDERR_FILENO, "boxhost: " + message + "\n");
}

} // namespace boxhost
