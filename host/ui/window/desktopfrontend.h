#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend.h"
#include "frontenddriver.h"
#include "picturepainter.h"

class eWidget;

namespace boxhost {

class ScreenWindow;

// Shows the box screen in a desktop window.
class DesktopFrontEnd final : public FrontEnd,
                              private FrontEndDriver::Screen,
                              public sigc::trackable {
public:
    // GTK must already be initialised.
    explicit DesktopFrontEnd(Settings settings);
    ~DesktopFrontEnd() override;

private:
    // FrontEndDriver::Screen
    void onTreeChanged() override;
    void showKeyHelp() override;
    void redrawAll() override;
    const PicturePainter &picturePainter() override { return m_painter; }
    void closeScreen(int) override { close(); }

    void close();
    void onClick(ePoint pressed, ePoint released);
    void selectButton(ePoint pressed, ePoint released);

    Settings m_settings;
    PicturePainter m_painter;
    std::unique_ptr<ScreenWindow> m_window;
    std::string m_title;
    FrontEndDriver m_driver{*this, m_settings.onEnd};
};

} // namespace boxhost
