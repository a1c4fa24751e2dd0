/*
 * Renders a widget tree in two forms: one line of JSON, and an indented list for a person. Both
 * walk the tree recursively from the given widget, a parent before its children, and both send
 * widget text through toJsonText, so that control bytes come out escaped. The JSON carries the
 * whole text, the list just the end of it.
 */
#include "dump.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

#include "echeckbox.h"
#include "widgetclass.h"

namespace boxhost {
namespace {

constexpr std::size_t summaryLines = 8;
constexpr std::size_t summaryBytes = 1024;

std::string toJsonText(const nlohmann::ordered_json &value)
{
    // The default error handler would throw on invalid UTF-8, which quoteLastLines can itself
    // produce by cutting a character in two. The indent of -1 keeps the value on one line.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json describeTree(const eWidget &widget)
{
    const bool isWindow = widget.getParent() == nullptr;
    const eRect client = widget.getClientRect();
    const eSize size = isWindow ? eSize{client.width(), client.height()} : widget.getSize();

    const widgetClass which = classOf(widget);
    nlohmann::ordered_json node;
    node["class"] = className(which);
    node["text"] = widget.getText();
    node["help"] = widget.getHelpText();
    node["shortcut"] = widget.getShortcut();
    node["x"] = widget.getPosition().x;
    node["y"] = widget.getPosition().y;
    node["width"] = size.width;
    node["height"] = size.height;
    node["shown"] = widget.isShown();
    node["focused"] = widget.hasFocus();
    if (which == widgetClass::checkbox)
        node["checked"] = static_cast<const eCheckbox &>(widget).isChecked() != 0;
    node["children"] = nlohmann::ordered_json::array();
    for (const eWidget *child : widget.getChildren())
        node["children"].push_back(describeTree(*child));
    return node;
}

// The lines are quoted as JSON strings, which keeps a script's control bytes off the terminal.
std::string quoteLastLines(const std::string &text, const std::string &indent)
{
    // For a text of 1500 bytes start is 476, so the first line taken may be a fragment.
    const std::size_t start = text.size() - std::min(text.size(), summaryBytes);
    std::istringstream tail(text.substr(start));
    std::vector<std::string> lines;
    for (std::string line; std::getline(tail, line);)
        lines.push_back(toJsonText(line));
    // A text that is complete in one line stays beside the class name; empty text adds nothing.
    if (start == 0 && lines.size() <= 1)
        return lines.empty() ? "" : " " + lines[0];
    // With twelve lines first is 4: a "..." line, then the last eight.
    const std::size_t first = lines.size() - std::min(lines.size(), summaryLines);
    std::string quoted = start > 0 || first > 0 ? indent + "..." : "";
    for (std::size_t i = first; i < lines.size(); ++i)
        quoted += indent + lines[i];
    return quoted;
}

std::string summarize(const eWidget &widget, const std::string &indent)
{
    const widgetClass which = classOf(widget);
    std::string text = indent + className(which);
    if (!widget.isShown())
        text += " (hidden)";
    if (which == widgetClass::checkbox)
        text += static_cast<const eCheckbox &>(widget).isChecked() ? " [x]" : " [ ]";
    text += quoteLastLines(widget.getText(), indent + "  ");
    for (const eWidget *child : widget.getChildren())
        text += summarize(*child, indent + "  ");
    return text;
}

} // namespace

std::string dumpLine(const eWidget &widget)
{
    return toJsonText(describeTree(widget));
}

std::string summarizeWindow(const eWidget &window)
{
    // The indent carries its own line feed, so appending it starts a new line at the right depth.
    return summarize(window, "\n  ");
}

} // namespace boxhost
