// The picture library's entry as the program sees it: the snapshot step's picture of the box
// screen, drawn and written as PNG by a library boxhost loads only when a snapshot is taken, so
// that every other run starts without the font, text and drawing libraries.
#pragma once

#include <string>
#include <vector>

class eWidget;

namespace boxhost {

// The entry the picture library exports under pictureEntryName: writes the screen showing
// windows to path as PNG, replacing path whole or not at all; false and why (one line naming
// path) when it cannot.
using pictureEntryFn = bool (*)(const std::vector<const eWidget *> &windows,
                                const std::string &path, std::string &why);
constexpr const char *pictureEntryName = "boxhostWritePicture";

} // namespace boxhost
