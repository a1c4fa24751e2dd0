#include "picturefonts.h"

#include <cairomm/fontoptions.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <pangomm/init.h>

#include <memory>
#include <stdexcept>

namespace boxhost {
namespace {

// While any instance lives, one of our configurations must be current. Otherwise a font map loads
// the machine's configuration when it is created or reset.
int liveFonts = 0;

} // namespace

const char *const PictureFonts::defaultFontFile = BOXHOST_FONT_FILE;

PictureFonts::PictureFonts(const std::string &fontFile)
{
    Pango::init();
    // An empty configuration reads no system or user files.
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

    // Without a current configuration, Pango loads the machine's. That scans every installed font
    // and writes caches into /var, which is the box's directory under --var.
    FcConfigSetCurrent(config.get());

    PangoFontMap *map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map || !PANGO_IS_FC_FONT_MAP(map)) {
        if (map)
            g_object_unref(map);
        if (liveFonts == 0)
            FcConfigSetCurrent(nullptr);
        throw std::runtime_error("this build of Pango cannot draw with FreeType fonts");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config.get()); // This takes a reference.
    m_fontMap = Glib::wrap(map);
    ++liveFonts;
}

PictureFonts::~PictureFonts()
{
    // The font map leaks its configuration unless it is reset first.
    if (m_fontMap)
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap->gobj()), nullptr);
    if (--liveFonts == 0)
        FcConfigSetCurrent(nullptr);
}

Glib::RefPtr<Pango::Context> PictureFonts::createContext() const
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
