#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend.h"
#include "inputqueue.h"
#include "keysession.h"
#include "picturepainter.h"

class eWidget;

namespace boxhost {

class ScreenWindow;

// Shows the box screen in a desktop window.
class DesktopFrontEnd : public FrontEnd, public sigc::trackable {
public:
    // GTK must already be initialised.
    explicit DesktopFrontEnd(Settings settings);
    ~DesktopFrontEnd() override;

private:
    void close();
    void onTreeChanged();
    void onKey(const KeyboardKey *pressed);
    void onClick(ePoint pressed, ePoint released);
    void selectButton(ePoint pressed, ePoint released);
    void quit(int signum);
    void takeSnapshot();
    void showKeyHelp();

    Settings m_settings;
    PicturePainter m_painter;
    std::unique_ptr<ScreenWindow> m_window;
    InputQueue m_inputQueue;
    std::string m_title;
    KeySession m_session;
    bool m_quitting = false;
    std::vector<sigc::connection> m_treeWatches;
};

} // namespace boxhost
