#pragma once

#include <sigc++/connection.h>

#include <functional>
#include <vector>

#include "inputqueue.h"
#include "keysession.h"

namespace boxhost {

class PicturePainter;

// The control flow that the terminal and the desktop window share: what each key does, the
// snapshot, quitting and the watches on the widget tree. A screen draws and reads its keys.
class FrontEndDriver {
public:
    // What differs between the screens.
    class Screen {
    public:
        // The widget tree has changed.
        virtual void onTreeChanged() = 0;
        // A key may have changed the hint line or the key list.
        virtual void showKeyHelp() = 0;
        // Draws everything anew, for Ctrl-L.
        virtual void redrawAll() = 0;
        // The remote's keys are dropped while the windows cannot be seen.
        virtual bool showsWindows() const { return true; }
        // Throws std::exception when the painter cannot be made.
        virtual const PicturePainter &picturePainter() = 0;
        // Closes the screen for good. signum is as for FrontEnd::Settings::onEnd.
        virtual void closeScreen(int signum) = 0;

    protected:
        ~Screen() = default;
    };

    // onEnd is FrontEnd::Settings::onEnd.
    FrontEndDriver(Screen &screen, std::function<void(int signal)> onEnd);
    ~FrontEndDriver();
    FrontEndDriver(const FrontEndDriver &) = delete;
    FrontEndDriver &operator=(const FrontEndDriver &) = delete;

    // Acts on a key. nullptr stands for an unassigned key, which dismisses the message or the key
    // list.
    void press(const KeyboardKey *pressed);
    // Queues input such as a click in order with the keys, unless the key list is shown. Like an
    // unassigned key, it dismisses the message and the key list.
    void click(std::function<void()> input);
    // Closes the screen and calls onEnd, once.
    void quit(int signum);
    // Stops acting on keys and on the tree, without calling onEnd. A front end calls this before
    // it closes its screen in its destructor.
    void stop();
    bool stopped() const { return m_stopped; }
    KeySession &session() { return m_session; }

private:
    void takeSnapshot();

    Screen &m_screen;
    std::function<void(int signal)> m_onEnd;
    KeySession m_session;
    InputQueue m_input;
    std::vector<sigc::connection> m_treeWatches;
    bool m_stopped = false;
};

} // namespace boxhost
