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
class PicturePainter {
public:
    // Throws std::runtime_error when the font cannot be loaded.
    explicit PicturePainter(const std::string &fontFile = PictureFonts::defaultFontFile);

    const TextMetrics &metrics() const { return m_metrics; }

    // The items must have been laid out with metrics().
    Cairo::RefPtr<Cairo::ImageSurface> paint(const std::vector<ScreenItem> &items) const;
    Cairo::RefPtr<Cairo::ImageSurface> paint(const std::vector<const eWidget *> &windows) const;
    // Replaces a regular file atomically. Throws std::runtime_error when it cannot be written.
    void writePng(const std::vector<const eWidget *> &windows, const std::string &path) const;

private:
    PictureFonts m_fonts;
    PangoMetrics m_metrics;
};

} // namespace boxhost
