#pragma once

#include <string>

class eWidget;

namespace boxhost {

// Returns the widget tree as one line of JSON, without a line feed. Invalid UTF-8 becomes U+FFFD,
// and C1 and bidi controls are escaped as C0 controls are.
// A window's width and height are those of its client area.
std::string dumpLine(const eWidget &widget);

// Lists a window's widgets for a person, each with the last lines of its text.
std::string summarizeWindow(const eWidget &window);

} // namespace boxhost
