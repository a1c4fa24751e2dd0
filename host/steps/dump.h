// The widget tree as JSON: what a headless run prints for "dump" and what tests compare. Reads
// the tree only; the text it returns is owned by the caller.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class eWidget;

namespace boxhost {

// widget and everything below it, one object each, keys in a fixed order. A widget without a
// parent is a window: its width and height are those of its client area.
nlohmann::ordered_json describeTree(const eWidget &widget);

// describeTree as one line of JSON (no line feed), every invalid UTF-8 byte replaced by U+FFFD.
std::string dumpLine(const eWidget &widget);

} // namespace boxhost
