#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cellgrid.h"

struct screen;

namespace boxhost {

// Drives the terminal with curses. It uses close-on-exec copies of the descriptors, so that no
// script inherits the terminal.
class CursesScreen {
public:
    // Also sets LC_CTYPE to the terminal's character set. Throws std::runtime_error when the
    // terminal cannot be used.
    CursesScreen(int inFd, int outFd);
    ~CursesScreen();
    CursesScreen(const CursesScreen &) = delete;
    CursesScreen &operator=(const CursesScreen &) = delete;

    // Restores the terminal. A second call does nothing.
    void close();
    // Written to the terminal, this undoes what curses did to the screen.
    std::string resetSequence() const;
    int inputFd() const { return m_inFd; }
    // Only ASCII is written to a terminal that does not use UTF-8.
    bool unicode() const { return m_unicode; }
    int columns() const;
    int rows() const;

    void updateSize();
    // Makes the next show() repaint every cell.
    void invalidate();
    // Shows the grid with all of windows in view. The hint goes on the last row if that row is
    // free, and a non-empty keyList goes in a box on top. On a terminal that is too small, shows a
    // note instead and returns false.
    bool show(const CellGrid &grid, const CellRect &windows, const std::string &hint,
              const std::vector<std::string> &keyList = {});
    // Returns a character or a KEY_ code, or -1 when no key is waiting.
    int readKey();

private:
    CellRect requiredCells(const CellGrid &grid, const CellRect &windows,
                           const std::string &hint) const;
    void drawKeyList(const std::vector<std::string> &keyList);
    void drawTooSmallNote(const CellRect &windows, int screenColumns, int screenRows);
    void drawGlyph(int row, int column, const std::string &glyph, CellStyle style);
    void drawText(int row, int column, const std::string &ascii, bool inDesktopStyle);

    ::screen *m_screen = nullptr;
    std::FILE *m_in = nullptr;
    std::FILE *m_out = nullptr;
    int m_inFd = -1; // m_in and m_out own these two descriptors.
    int m_outFd = -1;
    bool m_unicode = false;
    bool m_colours = false;
};

} // namespace boxhost
