// The interactive front end: while a plugin runs, the box screen is drawn on the terminal and
// follows every change of the widget tree, and the keyboard is the remote. Owns the curses
// screen, the output log, the painter and every main-loop source it adds; the terminal and the
// standard descriptors are back as they were once it is closed.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cursesscreen.h"
#include "frontend.h"
#include "keyqueue.h"
#include "keysession.h"
#include "outputlog.h"
#include "signalwatch.h"
#include "terminalpainter.h"

class eWidget;

namespace boxhost {

class picturePainter;

class terminalFrontEnd : public frontEnd, public sigc::trackable {
public:
    // Puts the screen up on the terminal of standard input and output and sends standard output
    // and error to the log. Throws std::runtime_error, with everything as it was, when the
    // terminal or the log cannot be used.
    explicit terminalFrontEnd(settings how);
    ~terminalFrontEnd() override;
    terminalFrontEnd(const terminalFrontEnd &) = delete;
    terminalFrontEnd &operator=(const terminalFrontEnd &) = delete;

    void close() override;

private:
    std::string logNote() const;
    void scheduleRedraw();
    void redraw();
    bool onInput(int condition);
    // Writes the screen as the next boxhost-N.png in the current directory and says so.
    void takeSnapshot();
    void onResize();
    void end(int signum);

    settings m_how;
    std::unique_ptr<signalWatch> m_resize;
    std::unique_ptr<cursesScreen> m_screen;
    std::unique_ptr<outputLog> m_log;
    std::unique_ptr<terminalPainter> m_painter;
    std::unique_ptr<picturePainter> m_picture;   // made for the first snapshot
    keyQueue m_keys{[this] { return m_shown; }}; // remote keys read, not yet delivered
    bool m_shown = false;                        // the windows were seen whole at the last redraw
    keySession m_session;                        // the hint line's message and the key list
    bool m_ending = false;
    sigc::connection m_input, m_redraw;
    std::vector<sigc::connection> m_treeWatches;
};

} // namespace boxhost
