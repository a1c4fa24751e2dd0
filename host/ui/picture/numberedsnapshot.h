// The snapshot key of the front ends: the box screen as it is now, written as the next free
// boxhost-N.png in a directory, so that no earlier picture is ever replaced.
#pragma once

#include <string>
#include <vector>

class eWidget;

namespace boxhost {

class picturePainter;

// Writes the screen showing windows with painter into dir as boxhost-N.png, N the lowest
// number from 1 on that names no file there yet, and returns the file's name (without dir).
// Throws std::runtime_error naming the file when it cannot be written.
std::string writeNumberedSnapshot(const picturePainter &painter,
                                  const std::vector<const eWidget *> &windows,
                                  const std::string &dir = ".");

} // namespace boxhost
