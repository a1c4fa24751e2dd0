// Loads the picture library, which draws the snapshot step's pictures, only when a snapshot is
// taken: every other run starts without the font, text and drawing libraries. The library stays
// loaded for the rest of the process.
#pragma once

#include <string>
#include <vector>

#include "result.h"

class eWidget;

namespace boxhost {

// Writes the screen showing windows to path as PNG, replacing path whole or not at all, or says
// why not (one line): the library cannot be loaded or path cannot be written.
result<> writePicture(const std::vector<const eWidget *> &windows, const std::string &path);

} // namespace boxhost
