// The interactive front end: while a plugin runs, the box screen is drawn on the terminal and
// follows every change of the widget tree, and the keyboard is the remote. Owns the curses
// screen, the output log, the painter and every main-loop source it adds; the terminal and the
// standard descriptors are back as they were once it is closed.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cursesscreen.h"
#include "outputlog.h"
#include "signalwatch.h"
#include "terminalpainter.h"

class eWidget;

namespace boxhost {

class picturePainter;

class terminalFrontEnd : public sigc::trackable {
public:
    struct settings {
        // Where standard output and error go while the screen is up.
        std::string logPath = outputLog::defaultPath();
        // What the log's header names the run after (the plugin).
        std::string runName;
        // Called once, after the front end has closed itself, when the viewer ends the run
        // (Ctrl-C, with SIGINT), the terminal hung up (with SIGHUP) or the viewer leaves (Esc, q,
        // with 0). Expected not to return; if it does, keys stay ignored. Signals sent to
        // boxhost are not the front end's.
        std::function<void(int signum)> onEnd;
    };

    // Whether boxhost can show a window here: standard input and output are a terminal. When
    // not, why says which is not, as part of a sentence.
    static bool available(std::string &why);

    // Puts the screen up on the terminal of standard input and output and sends standard output
    // and error to the log. Throws std::runtime_error, with everything as it was, when the
    // terminal or the log cannot be used.
    explicit terminalFrontEnd(settings how);
    ~terminalFrontEnd();
    terminalFrontEnd(const terminalFrontEnd &) = delete;
    terminalFrontEnd &operator=(const terminalFrontEnd &) = delete;

    // Takes the screen down, gives the terminal and the descriptors back and says on standard
    // error where the log is. Does nothing the second time.
    void close();
    // The descriptor keys are read from while the screen is up, or -1.
    int keyFd() const;

private:
    void scheduleRedraw();
    void redraw();
    bool onInput(int condition);
    // Delivers the next key in a round of the loop of its own, unless one is already on its way.
    void scheduleKey();
    void deliverKey();
    // Writes the screen as the next boxhost-N.png in the current directory and says so.
    void takeSnapshot();
    void onResize();
    void end(int signum);

    settings m_how;
    std::unique_ptr<signalWatch> m_resize;
    std::unique_ptr<cursesScreen> m_screen;
    std::unique_ptr<outputLog> m_log;
    std::unique_ptr<terminalPainter> m_painter;
    std::unique_ptr<picturePainter> m_picture; // made for the first snapshot
    std::deque<int> m_keys;                    // remote keys read, not yet delivered
    bool m_shown = false;                      // the windows were seen whole at the last redraw
    std::string m_message;  // on the hint line instead of the hint, until the next key
    bool m_keyList = false; // the key list is up
    bool m_ending = false;
    sigc::connection m_input, m_redraw, m_keySource;
    std::vector<sigc::connection> m_treeWatches;
};

} // namespace boxhost
