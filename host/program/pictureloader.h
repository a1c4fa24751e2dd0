// Loads the picture library, which draws the snapshot step's pictures, only when a snapshot is
// taken: every other run starts without the font, text and drawing libraries. The library stays
// loaded for the rest of the process.
#pragma once

#include <string>
#include <vector>

class eWidget;

namespace boxhost {

// Writes the screen showing windows to path as PNG, replacing path whole or not at all. Throws
// std::runtime_error saying why (one line) when the library cannot be loaded or path cannot be
// written.
void writePicture(const std::vector<const eWidget *> &windows, const std::string &path);

} // namespace boxhost
