// One thing on the box screen as every painter draws it: its kind, where it lies in screen
// pixels, the lines of text already fitted, and the states a viewer sees (focus, key, check).
// The layout fills these in; a painter only turns them into cells or pixels.
#pragma once

#include <string>
#include <vector>

#include "epoint.h"

class eWidget;

namespace boxhost {

// What a painter draws for an item; plain stands for a widget of no kind a painter knows.
enum class itemKind { window, label, button, checkbox, statusBar, plain };

// Which face and size a text is set in; the painter that measures decides what each means.
enum class textRole { title, body, help };

// How a caption is set so that it fits its widget before it is cut: as it is, with its letters
// closer together, smaller, or both. A measure that cannot set text otherwise (cells) measures
// every fit alike.
enum class textFit { normal, condensed, small, smallCondensed };
constexpr int textFitCount = 4;

// One line of text, ready to draw: valid UTF-8 without control characters.
struct textLine {
    std::string text;
    textFit fit = textFit::normal;
    ePoint origin; // top left of the line's box, one line height tall
    int width = 0; // as the painter's metrics measured it
};

struct screenItem {
    itemKind kind = itemKind::plain;
    const eWidget *widget = nullptr; // the widget drawn; valid only while the tree is unchanged
    eRect rect;                      // the widget's outer rectangle
    eRect clip;                      // the part of rect inside every ancestor's client area
    eRect client;                    // where a window's children lie; rect for other kinds
    eRect titleBar;                  // a window's title bar; empty for other kinds
    eRect keyMark;                   // the coloured key picture, when there is one
    eRect checkMark;                 // a check box's box
    textRole role = textRole::body;
    std::vector<textLine> lines;
    std::string keyColour;  // the key picture's name ("red", "green", ...); empty for none
    bool decorated = false; // the widget's decoration has been loaded
    bool focused = false;
    bool checked = false;
};

// True when r covers no pixel.
inline bool isEmpty(const eRect &r)
{
    return r.width() <= 0 || r.height() <= 0;
}

} // namespace boxhost
