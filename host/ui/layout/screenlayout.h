#pragma once

#include <vector>

#include "epoint.h"
#include "screenitem.h"
#include "textmetrics.h"

class eButton;

namespace boxhost {

// Turns the widget tree into the flat list of items that every painter draws. All placement rules
// are here. A painter only supplies its text metrics.
class ScreenLayout {
public:
    static constexpr int screenWidth = 720;
    static constexpr int screenHeight = 576;

    // The metrics must outlive the layout.
    explicit ScreenLayout(const TextMetrics &metrics);

    // Returns the items in painting order, so later ones cover earlier ones. Widgets that are
    // hidden or completely clipped get no item.
    std::vector<ScreenItem> layOut(const std::vector<const eWidget *> &windows) const;

    // Returns the button or check box of window that is drawn at a screen point, or nullptr.
    eButton *buttonAt(eWidget &window, ePoint point) const;

private:
    void addItems(const eWidget &widget, ePoint origin, const eRect &parentClip,
                  std::vector<ScreenItem> &items) const;
    void describe(const eWidget &widget, ScreenItem &item) const;
    void describeWindow(const eWidget &window, ScreenItem &item) const;
    void describeLabel(const eWidget &widget, ScreenItem &item) const;
    void describeButton(const eWidget &widget, ScreenItem &item) const;
    void describeCheckbox(const eWidget &widget, ScreenItem &item) const;
    void describeStatusBar(const eWidget &bar, ScreenItem &item) const;

    void placeCaption(ScreenItem &item, const eRect &area, const std::string &bytes,
                      bool centred) const;
    void placeLabelText(ScreenItem &item, const eRect &area, const std::string &bytes,
                        bool wrap) const;

    const TextMetrics &m_metrics;
};

} // namespace boxhost
