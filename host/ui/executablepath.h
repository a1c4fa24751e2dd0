// Where the running executable lies: the libraries boxhost loads on demand lie beside it.
#pragma once

#include <string>

namespace boxhost {

// The running executable's own path, or empty when /proc cannot tell it.
std::string executablePath();

} // namespace boxhost
