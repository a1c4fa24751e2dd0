// The desktop window front end: the box screen in a window of its own that follows every change
// of the widget tree, at most once a frame, and the keyboard as the remote, on the host's one main
// loop. Owns the window, the painter and every main-loop source and watch it adds.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend.h"
#include "keyqueue.h"
#include "keysession.h"
#include "picturepainter.h"

class eWidget;

namespace boxhost {

class screenWindow;

class desktopFrontEnd : public frontEnd, public sigc::trackable {
public:
    // Puts the window up on the display the desktop's toolkit has opened.
    explicit desktopFrontEnd(settings how);
    ~desktopFrontEnd() override;

    void close() override;

private:
    void onTreeChanged();
    void onKey(const keyboardKey *key);
    void onClick(ePoint pressed, ePoint released);
    void selectButton(ePoint pressed, ePoint released);
    void end(int signum);
    void takeSnapshot();
    void showKeyHelp();
    std::vector<const eWidget *> shownWindows() const;

    settings m_how;
    picturePainter m_painter;
    std::unique_ptr<screenWindow> m_window;
    keyQueue m_keys; // remote keys pressed, not yet delivered
    std::string m_title;
    keySession m_session; // the hint line's message and the key list
    bool m_ending = false;
    std::vector<sigc::connection> m_treeWatches;
};

} // namespace boxhost
