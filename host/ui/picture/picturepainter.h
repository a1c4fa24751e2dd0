#pragma once

#include <cairomm/surface.h>

#include <string>
#include <vector>

#include "pangometrics.h"
#include "picturefonts.h"
#include "screenitem.h"

class eWidget;

namespace boxhost {

// Draws the box screen into a 720 x 576 image.
class picturePainter {
public:
    // Throws std::runtime_error when the font cannot be loaded.
    explicit picturePainter(const std::string &fontFile = pictureFonts::defaultFontFile);

    const textMetrics &metrics() const { return m_metrics; }

    // The items must have been laid out with metrics().
    Cairo::RefPtr<Cairo::ImageSurface> paint(const std::vector<screenItem> &items) const;
    Cairo::RefPtr<Cairo::ImageSurface> paint(const std::vector<const eWidget *> &windows) const;
    // Replaces a regular file atomically. Throws std::runtime_error when it cannot be written.
    void writePng(const std::vector<const eWidget *> &windows, const std::string &path) const;

private:
    pictureFonts m_fonts;
    pangoMetrics m_metrics;
};

} // namespace boxhost
