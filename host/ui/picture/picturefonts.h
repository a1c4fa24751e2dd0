// The one font pictures are drawn in, loaded from its file into a private font configuration
// with fixed rendering options: no font installed on the machine and no user setting can change
// a pixel, so the same build draws the same picture anywhere. Owns the font map.
#pragma once

#include <pangomm/context.h>
#include <pangomm/fontmap.h>

#include <string>

namespace boxhost {

class pictureFonts {
public:
    // DejaVu Sans as Debian's fonts-dejavu-core installs it, unless the build names another.
    static const char *const defaultFontFile;

    // Loads fontFile as the only font; throws std::runtime_error when it cannot be loaded.
    explicit pictureFonts(const std::string &fontFile = defaultFontFile);
    // Releases the font configuration; no context made by createContext() may be left.
    ~pictureFonts();
    pictureFonts(const pictureFonts &) = delete;
    pictureFonts &operator=(const pictureFonts &) = delete;

    // A new text context on that font with the fixed options (grey antialiasing, slight hinting,
    // left to right, English), for measuring and drawing alike. It must not outlive this object.
    Glib::RefPtr<Pango::Context> createContext() const;

private:
    Glib::RefPtr<Pango::FontMap> m_fontMap;
};

} // namespace boxhost
