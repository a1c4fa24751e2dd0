#include "picturefonts.h"

#include <cairomm/fontoptions.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <pangomm/init.h>

#include <memory>
#include <stdexcept>

#ifndef BOXHOST_FONT_FILE
#define BOXHOST_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace boxhost {
namespace {

// How many pictureFonts there are. While there is one, the font library's current configuration
// is the latest of theirs: a font map that looks for the current one (on its start and when its
// own is taken away) must never find none, or it loads the machine's.
int liveFonts = 0;

} // namespace

const char *const pictureFonts::defaultFontFile = BOXHOST_FONT_FILE;

pictureFonts::pictureFonts(const std::string &fontFile)
{
    Pango::init();
    // An empty configuration: no system or user configuration file, no font directory, no
    // substitution rule; only the one file.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcConfigCreate(),
                                                                 &FcConfigDestroy);
    if (!config)
        throw std::runtime_error("cannot set up a font configuration");
    const auto *file = reinterpret_cast<const FcChar8 *>(fontFile.c_str());
    FcFontSet *fonts = nullptr;
    if (FcConfigAppFontAddFile(config.get(), file))
        fonts = FcConfigGetFonts(config.get(), FcSetApplication);
    if (!fonts || fonts->nfont == 0)
        throw std::runtime_error("cannot load the font " + fontFile +
                                 " (Debian's fonts-dejavu-core installs it)");

    // The text library also loads the machine's own configuration unless one is current, which
    // scans every installed font and writes caches below /var, in the sandbox the box's own
    // directory. Ours holds all a picture needs.
    FcConfigSetCurrent(config.get());

    PangoFontMap *map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map || !PANGO_IS_FC_FONT_MAP(map)) {
        if (map)
            g_object_unref(map);
        if (liveFonts == 0)
            FcConfigSetCurrent(nullptr);
        throw std::runtime_error("this build of Pango cannot draw with FreeType fonts");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config.get()); // takes a reference
    m_fontMap = Glib::wrap(map);
    ++liveFonts;
}

pictureFonts::~pictureFonts()
{
    // The font map keeps its configuration past its own end unless it is taken away first.
    if (m_fontMap)
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap->gobj()), nullptr);
    // The last one leaves no configuration behind; the next makes its own current first.
    if (--liveFonts == 0)
        FcConfigSetCurrent(nullptr);
}

Glib::RefPtr<Pango::Context> pictureFonts::createContext() const
{
    Glib::RefPtr<Pango::Context> context = m_fontMap->create_context();
    Cairo::FontOptions options;
    options.set_antialias(Cairo::ANTIALIAS_GRAY);
    options.set_hint_style(Cairo::FontOptions::HintStyle::SLIGHT);
    options.set_hint_metrics(Cairo::FontOptions::HintMetrics::ON);
    context->set_cairo_font_options(options);
    pango_cairo_context_set_resolution(context->gobj(), 96.0);
    context->set_language(Pango::Language("en"));
    context->set_base_dir(Pango::Direction::LTR);
    return context;
}

} // namespace boxhost
