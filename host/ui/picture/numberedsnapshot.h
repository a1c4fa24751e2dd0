#pragma once

#include <string>
#include <vector>

class eWidget;

namespace boxhost {

class PicturePainter;

// Writes the screen to the first free boxhost-N.png in dir and returns that name. Throws
// std::runtime_error when the file cannot be written.
std::string writeNumberedSnapshot(const PicturePainter &painter,
                                  const std::vector<const eWidget *> &windows,
                                  const std::string &dir = ".");

} // namespace boxhost
