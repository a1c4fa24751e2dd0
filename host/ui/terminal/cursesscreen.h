// The terminal as curses drives it: raw keys without echo, no cursor, the colours of the cell
// styles, and a grid of cells shown where the viewport puts it. Owns the curses screen and its
// own copies of the terminal's descriptors (close-on-exec, so no child inherits the terminal);
// restores the terminal when closed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cellgrid.h"
#include "cellrect.h"

struct screen;

namespace boxhost {

class cursesScreen {
public:
    // Starts curses on the terminal that inFd reads and outFd writes, as $TERM describes it, and
    // sets LC_CTYPE to the terminal's character set. Throws std::runtime_error when the terminal
    // cannot be used.
    cursesScreen(int inFd, int outFd);
    ~cursesScreen();
    cursesScreen(const cursesScreen &) = delete;
    cursesScreen &operator=(const cursesScreen &) = delete;

    // Gives the terminal back as it was (modes, cursor, the screen before); keys are no longer
    // read. Does nothing the second time.
    void close();
    // Written to the terminal, this undoes what curses did to the screen.
    std::string resetSequence() const;
    // The descriptor keys arrive on, for a watch.
    int inputFd() const { return m_inFd; }
    // The terminal takes UTF-8 (LC_CTYPE says so); otherwise only ASCII is written.
    bool unicode() const { return m_unicode; }
    int columns() const;
    int rows() const;

    // Takes the terminal's size anew, after it has changed.
    void updateSize();
    // Repaints every cell at the next show, whatever the terminal holds now.
    void invalidate();
    // Shows grid (the whole box screen) so that keep is seen whole, with hint on the last row
    // when that row shows nothing of keep, and panel's lines (ASCII), when there are any, in a
    // box over it all. A terminal too small for keep gets a note saying so instead. Returns
    // whether the grid is shown.
    bool show(const cellGrid &grid, const cellRect &keep, const std::string &hint,
              const std::vector<std::string> &panel = {});
    // The next key waiting (a character or a KEY_ code), or -1 when none is waiting.
    int readKey();

private:
    // keep, or keep without its top row where that row is blank and the hint needs it.
    cellRect roomForHint(const cellGrid &grid, const cellRect &keep, const std::string &hint) const;
    void showPanel(const std::vector<std::string> &panel);
    void tooSmall(const cellRect &keep, int screenColumns, int screenRows);
    void put(int row, int column, const std::string &glyph, cellStyle style);
    // ascii from (row, column) on, cut at the terminal's edge; in the look of the box screen
    // around the windows, or in the terminal's own.
    void line(int row, int column, const std::string &ascii, bool asDesktop);

    ::screen *m_screen = nullptr;
    std::FILE *m_in = nullptr;
    std::FILE *m_out = nullptr;
    int m_inFd = -1; // m_in's and m_out's descriptors, which the streams own
    int m_outFd = -1;
    bool m_unicode = false;
    bool m_colours = false;
};

} // namespace boxhost
