/*
 * Turns a widget tree into text, either as one line of JSON or as an indented list for a person.
 * Both forms are built by recursion, each widget before its children. A widget's text reaches
 * either form only through toJsonText, which quotes and escapes it. The widgets are only read, and
 * nothing is kept between calls.
 */
#include "dump.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <vector>

#include "echeckbox.h"
#include "widgetclass.h"

namespace boxhost {
namespace {

constexpr std::size_t summaryLines = 8;
constexpr std::size_t summaryBytes = 1024;

// The characters of Unicode's Bidi_Control property reorder the text around them.
bool isBidiControl(char32_t c)
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

// JSON escapes only C0 controls. A terminal also acts on C1 controls (U+009B is CSI), and bidi
// controls can make a line read differently, so both get a \u escape too. The text is valid
// UTF-8 here, so a lead byte is never part of another character.
std::string escapeOtherControls(const std::string &json)
{
    std::string escaped;
    escaped.reserve(json.size());
    for (std::size_t i = 0; i < json.size();) {
        const auto byte = static_cast<unsigned char>(json[i]);
        // ASCII bytes and each byte of a four-byte character get length 1 and are copied as they
        // are, since no character to escape lies above U+FFFF.
        const std::size_t length = (byte & 0xe0) == 0xc0 ? 2 : (byte & 0xf0) == 0xe0 ? 3 : 1;
        char32_t c = length == 2 ? byte & 0x1f : byte & 0x0f;
        for (std::size_t k = 1; k < length && i + k < json.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(json[i + k]) & 0x3f);
        if (length > 1 && ((c >= 0x80 && c <= 0x9f) || isBidiControl(c))) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            escaped += code;
        } else {
            escaped.append(json, i, length);
        }
        i += length;
    }
    return escaped;
}

std::string toJsonText(const nlohmann::ordered_json &value)
{
    // The replace handler swaps invalid bytes for U+FFFD instead of throwing, which gives
    // escapeOtherControls the valid UTF-8 it relies on. The indent of -1 keeps everything on one
    // line.
    return escapeOtherControls(
        value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

nlohmann::ordered_json describeTree(const eWidget &widget)
{
    const bool isWindow = widget.getParent() == nullptr;
    const eRect client = widget.getClientRect();
    const eSize size = isWindow ? eSize{client.width(), client.height()} : widget.getSize();

    const WidgetClass which = classOf(widget);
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
    // Only a checkbox gets this key; the class test is also what makes the cast valid.
    if (which == WidgetClass::checkbox)
        node["checked"] = static_cast<const eCheckbox &>(widget).isChecked() != 0;
    node["children"] = nlohmann::ordered_json::array();
    for (const eWidget *child : widget.getChildren())
        node["children"].push_back(describeTree(*child));
    return node;
}

// The lines are quoted as JSON strings, which keeps a script's control bytes off the terminal.
std::string quoteLastLines(const std::string &text, const std::string &indent)
{
    // A text of 3000 bytes is read from 1976 on. The cut may split a character, whose leftover
    // bytes toJsonText then replaces.
    const std::size_t start = text.size() - std::min(text.size(), summaryBytes);
    std::istringstream tail(text.substr(start));
    std::vector<std::string> lines;
    for (std::string line; std::getline(tail, line);)
        lines.push_back(toJsonText(line));
    // A complete text of one line stays beside the class name; an empty one adds nothing.
    if (start == 0 && lines.size() <= 1)
        return lines.empty() ? "" : " " + lines[0];
    const std::size_t first = lines.size() - std::min(lines.size(), summaryLines);
    // With 12 short lines first is 4, so the dots stand for four lines and eight follow.
    std::string quoted = start > 0 || first > 0 ? indent + "..." : "";
    for (std::size_t i = first; i < lines.size(); ++i)
        quoted += indent + lines[i];
    return quoted;
}

std::string summarize(const eWidget &widget, const std::string &indent)
{
    const WidgetClass which = classOf(widget);
    std::string text = indent + className(which);
    if (!widget.isShown())
        text += " (hidden)";
    if (which == WidgetClass::checkbox)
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
    // The indent carries the line feed, so appending it starts a new line at every level.
    return summarize(window, "\n  ");
}

} // namespace boxhost
