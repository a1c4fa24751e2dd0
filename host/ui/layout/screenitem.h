#pragma once

#include <string>
#include <vector>

#include "epoint.h"
#include "rects.h"
#include "widgetclass.h"

class eWidget;

namespace boxhost {

// Each painter chooses the font for a role.
enum class TextRole { title, body, help };

// Ways to make a long caption fit. Terminal cells treat them all as normal.
enum class TextFit { normal, condensed, small, smallCondensed };
constexpr int textFitCount = 4;

struct TextLine {
    std::string text; // Valid UTF-8 without control characters.
    TextFit fit = TextFit::normal;
    ePoint origin; // The top left corner.
    int width = 0;
};

// A widget that is laid out and ready to paint. All rectangles are in screen pixels.
struct ScreenItem {
    WidgetClass kind = WidgetClass::widget; // Painters draw nothing for eWidget and eDecoWidget.
    const eWidget *widget = nullptr;        // Valid only while the tree is unchanged.
    eRect rect;
    eRect clip;   // The part of rect inside every ancestor's client area.
    eRect client; // Equal to rect for anything but a window.
    eRect titleBar;
    eRect keyMark; // The coloured square that shows a shortcut.
    eRect checkMark;
    TextRole role = TextRole::body;
    std::vector<TextLine> lines;
    std::string keyColour; // A key name such as "red", or empty.
    bool decorated = false;
    bool focused = false;
    bool checked = false;
};

} // namespace boxhost
