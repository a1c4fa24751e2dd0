#pragma once

#include <pangomm/context.h>
#include <pangomm/fontmap.h>

#include <string>

namespace boxhost {

// Loads one font file into a private fontconfig configuration, so that neither installed fonts nor
// user settings can change a picture.
class PictureFonts {
public:
    // The build sets this with BOXHOST_FONT_FILE.
    static const char *const defaultFontFile;

    // Throws std::runtime_error when the font cannot be loaded.
    explicit PictureFonts(const std::string &fontFile = defaultFontFile);
    ~PictureFonts();
    PictureFonts(const PictureFonts &) = delete;
    PictureFonts &operator=(const PictureFonts &) = delete;

    // The context must not outlive this object.
    Glib::RefPtr<Pango::Context> createContext() const;

private:
    Glib::RefPtr<Pango::FontMap> m_fontMap;
};

} // namespace boxhost
