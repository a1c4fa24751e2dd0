// The layout of the box screen: turns the widget tree into the flat list of items every painter
// draws, and owns every rule of where things go (frames, paddings, key pictures, check boxes,
// wrapping, what an overfull label shows). Painters supply only the measure of their text.
#pragma once

#include <vector>

#include "epoint.h"
#include "screenitem.h"
#include "textmetrics.h"

class eButton;

namespace boxhost {

class screenLayout {
public:
    // The box's screen in pixels.
    static constexpr int screenWidth = 720;
    static constexpr int screenHeight = 576;

    // Measures text with metrics (not owned; must outlive the layout).
    explicit screenLayout(const textMetrics &metrics);

    // The items of the shown windows (top-level widgets, screen coordinates) and their shown
    // descendants, each window after the ones before it and every widget after its parent and
    // its elder siblings: later items are drawn over earlier ones. Hidden widgets and whatever
    // lies wholly outside its ancestors' client areas yield no item.
    std::vector<screenItem> layOut(const std::vector<const eWidget *> &windows) const;

    // Returns the button or check box of window that is drawn at a screen point, or nullptr.
    eButton *buttonAt(eWidget &window, ePoint point) const;

private:
    void addItems(const eWidget &widget, ePoint origin, const eRect &parentClip,
                  std::vector<screenItem> &items) const;
    void describe(const eWidget &widget, screenItem &item) const;
    void describeWindow(const eWidget &window, screenItem &item) const;
    void describeLabel(const eWidget &label, screenItem &item) const;
    void describeButton(const eWidget &button, screenItem &item) const;
    void describeCheckbox(const eWidget &box, screenItem &item) const;
    void describeStatusBar(const eWidget &bar, screenItem &item) const;

    // A caption fitted to area (see captionfit.h), set at its left or centred, and centred
    // vertically.
    void placeSingleLine(screenItem &item, const eRect &area, const std::string &bytes,
                         bool centred) const;
    // The lines of a multi-line text in area from the top; see screenlayout.cpp.
    void placeLines(screenItem &item, const eRect &area, const std::string &bytes, bool wrap) const;

    const textMetrics &m_metrics;
};

} // namespace boxhost
