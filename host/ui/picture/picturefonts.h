#pragma once

#include <pangomm/context.h>
#include <pangomm/fontmap.h>

#include <string>

namespace boxhost {

// Loads one font file into a private fontconfig configuration, so that neither installed fonts nor
// user settings can change a picture.
class pictureFonts {
public:
    // The build sets this with BOXHOST_FONT_FILE.
    static const char *const defaultFontFile;

    // Throws std::runtime_error when the font cannot be loaded.
    explicit pictureFonts(const std::string &fontFile = defaultFontFile);
    ~pictureFonts();
    pictureFonts(const pictureFonts &) = delete;
    pictureFonts &operator=(const pictureFonts &) = delete;

    // The context must not outlive this object.
    Glib::RefPtr<Pango::Context> createContext() const;

private:
    Glib::RefPtr<Pango::FontMap> m_fontMap;
};

} // namespace boxhost
