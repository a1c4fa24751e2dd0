// The desktop window front end: the box screen in a window of its own that follows every change
// of the widget tree, at most once a frame, and the keyboard as the remote, on the host's one main
// loop. Owns the window, the painter and every main-loop source and watch it adds.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "picturepainter.h"
#include "windowfrontend.h"
#include "windowkeys.h"

class eWidget;

namespace boxhost {

class screenWindow;

class desktopFrontEnd : public windowFrontEnd, public sigc::trackable {
public:
    // Puts the window up on the display the desktop's toolkit has opened.
    explicit desktopFrontEnd(settings how);
    ~desktopFrontEnd() override;

    void close() override;

private:
    void onTreeChanged();
    void onKey(windowKey key);
    // Delivers the next key in a round of the loop of its own, unless one is already on its way.
    void scheduleKey();
    void deliverKey();
    void takeSnapshot();
    void showHint();
    std::vector<const eWidget *> shownWindows() const;

    settings m_how;
    picturePainter m_painter;
    std::unique_ptr<screenWindow> m_window;
    std::deque<int> m_keys; // remote keys pressed, not yet delivered
    std::string m_title;
    std::string m_message; // said on the hint line until the next key
    bool m_keyList = false;
    bool m_ending = false;
    sigc::connection m_keySource;
    std::vector<sigc::connection> m_treeWatches;
};

} // namespace boxhost
