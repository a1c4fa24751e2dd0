/*
 * Joins a desktop window, a painter, an input queue and a key session into one front end for the
 * box screen.
 */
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

class screenWindow;

// Shows the box screen in a desktop window.
class desktopFrontEnd : public frontEnd, public sigc::trackable {
public:
    // GTK must already be initialised.
    explicit desktopFrontEnd(settings how);
    // Must be defined where screenWindow is a complete type, because m_window cannot delete a
    // class that is only declared here.
    ~desktopFrontEnd() override;

private:
    void close();
    void onTreeChanged();
    void onKey(const keyboardKey *pressed);
    void onClick(ePoint pressed, ePoint released);
    void selectButton(ePoint pressed, ePoint released);
    void quit(int signum);
    void takeSnapshot();
    void showKeyHelp();

    settings m_settings;
    // screenWindow needs its painter to outlive it, and members are destroyed in reverse order, so
    // this must stay declared before m_window.
    picturePainter m_painter;
    std::unique_ptr<screenWindow> m_window;
    inputQueue m_inputQueue;
    std::string m_title;
    keySession m_session;
    bool m_quitting = false;
    std::vector<sigc::connection> m_treeWatches;
};

} // namespace boxhost
