// The picture painter: draws the box screen, as the layout lays it out, into a 720 x 576 image
// in the picture font, and writes it as PNG. Owns its font and text metrics.
#pragma once

#include <cairomm/surface.h>

#include <string>
#include <vector>

#include "pangometrics.h"
#include "picturefonts.h"
#include "screenitem.h"

class eWidget;

namespace boxhost {

class picturePainter {
public:
    // Loads fontFile; throws std::runtime_error when it cannot be loaded.
    explicit picturePainter(const std::string &fontFile = pictureFonts::defaultFontFile);

    // What the layout must measure with for this painter's pictures.
    const textMetrics &metrics() const { return m_metrics; }

    // The screen with items drawn in order, later over earlier (laid out with metrics()).
    Cairo::RefPtr<Cairo::ImageSurface> paint(const std::vector<screenItem> &items) const;
    // The screen showing windows (top-level widgets), laid out and drawn.
    Cairo::RefPtr<Cairo::ImageSurface> paint(const std::vector<const eWidget *> &windows) const;
    // Writes the screen showing windows to path as PNG; path is replaced whole or not at all.
    // Throws std::runtime_error naming path when it cannot be written.
    void writePng(const std::vector<const eWidget *> &windows, const std::string &path) const;

private:
    pictureFonts m_fonts;
    pangoMetrics m_metrics;
};

} // namespace boxhost
