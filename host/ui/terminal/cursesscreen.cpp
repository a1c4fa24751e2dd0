/*
 * Shows a CellGrid on a terminal through curses and reads keys from it. The constructor starts
 * curses on its own copies of the caller's descriptors and sets up input modes and colour pairs;
 * close() undoes this. show() asks requiredCells() which cells must be visible, lets Viewport
 * place them, draws everything into stdscr and sends it to the terminal in one update. Once the
 * screen is closed, columns() and rows() give 0, readKey() gives ERR and show() gives false.
 */
#include "cursesscreen.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "descriptor.h"
#include "terminalcharset.h"
#include "textfitter.h"
#include "viewport.h"

namespace boxhost {
namespace {

// How one style looks. With colours, the pair is combined with withColours; on a terminal without
// them, withoutColours alone has to set the style apart, mostly by reverse video.
struct StyleAttributes {
    short foreground, background;
    attr_t withColours;
    attr_t withoutColours;
};

// The order is that of CellStyle. Only the eight basic colours are used.
const StyleAttributes attributesByStyle[cellStyleCount] = {
    {COLOR_WHITE, COLOR_BLACK, A_NORMAL, A_NORMAL},            // desktop
    {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_REVERSE},            // frame
    {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_REVERSE | A_BOLD},   // title
    {COLOR_WHITE, COLOR_BLUE, A_NORMAL, A_NORMAL},             // client
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_UNDERLINE},         // button
    {COLOR_BLACK, COLOR_YELLOW, A_NORMAL, A_REVERSE | A_BOLD}, // focus
    {COLOR_CYAN, COLOR_BLACK, A_NORMAL, A_DIM},                // bar
    {COLOR_WHITE, COLOR_RED, A_BOLD, A_REVERSE},               // keyRed
    {COLOR_BLACK, COLOR_GREEN, A_NORMAL, A_REVERSE},           // keyGreen
    {COLOR_BLACK, COLOR_YELLOW, A_NORMAL, A_REVERSE},          // keyYellow
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_REVERSE},              // keyBlue
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},           // keyOther
};

// The copy can be closed without closing the caller's descriptor. It is numbered 3 or higher, so
// it never takes the place of a standard stream, and it is not passed on to programs started with
// exec.
Descriptor duplicate(int fd)
{
    Descriptor copy(fcntl(fd, F_DUPFD_CLOEXEC, 3));
    if (!copy)
        throw std::runtime_error(std::string("cannot use the terminal: ") + std::strerror(errno));
    return copy;
}

// Makes Ctrl-C raise SIGINT again in raw mode, so that it works while the plugin blocks the loop.
void letCtrlCInterrupt(int terminal)
{
    // curses' own handler would exit with status 1.
    std::signal(SIGINT, SIG_DFL);
    // On another process's controlling terminal the signal would miss us, so Ctrl-C stays a key.
    termios modes{};
    if (tcgetpgrp(terminal) != getpgrp() || tcgetattr(terminal, &modes) != 0)
        return;
    // ISIG turns on all the signal keys, so quit and suspend are disabled again just below. NOFLSH
    // keeps keys already typed from being thrown away when the signal comes.
    modes.c_lflag |= ISIG | NOFLSH;
    modes.c_cc[VQUIT] = modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(terminal, TCSANOW, &modes);
    // Makes curses take these as its program modes, so that it does not go back to the earlier
    // ones when it restores them.
    def_prog_mode();
}

// Returns a terminfo string without its "$<5>" delays, or nothing if the terminal lacks it.
std::string capability(const char *name)
{
    const char *found = tigetstr(name);
    std::string text = found ? found : "";
    // Only tputs() understands the delay markers; written out directly they would appear as text.
    // In "\x1b[H$<5>" the marker starts at 3 and ends at 6, so 4 characters go and "\x1b[H"
    // remains.
    for (std::size_t delay = 0; (delay = text.find("$<")) != std::string::npos;)
        text.erase(delay, text.find('>', delay) - delay + 1);
    return text;
}

} // namespace

// A constructor that throws gets no destructor call, so each failure after the streams are opened
// calls close() itself before throwing.
CursesScreen::CursesScreen(int inFd, int outFd)
{
    useTerminalCharacters();
    // A stream takes over its descriptor once fdopen() succeeds.
    Descriptor in = duplicate(inFd);
    Descriptor out = duplicate(outFd);
    if ((m_in = fdopen(in.get(), "r")))
        m_inFd = in.release();
    if ((m_out = fdopen(out.get(), "w")))
        m_outFd = out.release();
    if (!m_in || !m_out) {
        close();
        throw std::runtime_error("cannot use the terminal: out of memory");
    }
    // Unlike initscr(), newterm() returns null on failure instead of ending the process, so the
    // error can be reported. The null type makes it read TERM.
    m_screen = newterm(nullptr, m_out, m_in);
    if (!m_screen) {
        const char *term = std::getenv("TERM");
        close();
        throw std::runtime_error(std::string("cannot use the terminal: its type TERM=") +
                                 (term ? term : "") + " is unknown or cannot place text");
    }
    set_term(m_screen);
    // Without cursor addressing, as with TERM=dumb, the screen would be unreadable.
    if (capability("cup").empty()) {
        const char *term = std::getenv("TERM");
        close();
        throw std::runtime_error(std::string("cannot use the terminal: TERM=") +
                                 (term ? term : "") + " cannot move the cursor; try --window");
    }
    m_unicode = localeIsUtf8();
    // Keys arrive at once and without echo, Return stays distinct from Ctrl-J, function keys come
    // as single codes, and reading never waits. After Esc, curses waits only 25 ms to see whether
    // a key sequence follows.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    // Must come after newterm(), which may install its own SIGINT handler, and after raw(), which
    // switches off the signal keys.
    letCtrlCInterrupt(m_inFd);
    if (has_colors() && start_color() == OK) {
        m_colours = true;
        use_default_colors();
        // Pair 0 is reserved for the terminal's default colours, so a style uses the pair one
        // above its own number. drawGlyph() and drawText() add the same 1.
        for (int i = 0; i < cellStyleCount; ++i)
            init_pair(static_cast<short>(i + 1), attributesByStyle[i].foreground,
                      attributesByStyle[i].background);
    }
}

CursesScreen::~CursesScreen()
{
    close();
}

// endwin() still writes to the terminal, so curses must be shut down before the streams are
// closed. fclose() also closes the descriptors, which is why they are only reset to -1. With
// everything reset, a second call does nothing.
void CursesScreen::close()
{
    if (m_screen) {
        set_term(m_screen);
        curs_set(1);
        endwin();
        delscreen(m_screen);
        m_screen = nullptr;
    }
    if (m_in)
        std::fclose(m_in);
    if (m_out)
        std::fclose(m_out);
    m_in = m_out = nullptr;
    m_inFd = m_outFd = -1;
}

// Puts attributes, colours, cursor and keypad back to normal, then leaves the alternate screen, or
// clears the screen if the terminal has none. It looks the strings up in terminfo, so it must be
// called while the screen is open.
std::string CursesScreen::resetSequence() const
{
    // "\x18" (CAN) cancels an escape sequence that a crash cut short.
    const std::string leaveScreen = capability("rmcup");
    return "\x18" + capability("sgr0") + capability("op") + capability("cnorm") +
           capability("rmkx") + (leaveScreen.empty() ? capability("clear") : leaveScreen);
}

int CursesScreen::columns() const
{
    return m_screen ? COLS : 0;
}

int CursesScreen::rows() const
{
    return m_screen ? LINES : 0;
}

// Tells curses the size the terminal has now, which is what columns() and rows() then return. If
// the size cannot be read or is reported as 0, the old one stays.
void CursesScreen::updateSize()
{
    if (!m_screen)
        return;
    winsize size{};
    if (ioctl(m_outFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
}

// Makes the next update repaint the whole terminal instead of only what changed, for when
// something else has written over it.
void CursesScreen::invalidate()
{
    if (m_screen)
        clearok(curscr, TRUE);
}

// Returns ERR at once when no key is waiting, because of nodelay() in the constructor.
int CursesScreen::readKey()
{
    if (!m_screen)
        return ERR;
    return wgetch(stdscr);
}

void CursesScreen::drawGlyph(int row, int column, const std::string &glyph, CellStyle style)
{
    wchar_t text[CCHARW_MAX + 1] = {};
    std::mbstate_t state{};
    std::size_t used = 0, at = 0;
    // Converts the base character and its combining marks to the wide characters curses wants,
    // stopping at CCHARW_MAX so that the terminating null still fits.
    while (at < glyph.size() && used < CCHARW_MAX) {
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, glyph.data() + at, glyph.size() - at, &state);
        // mbrtowc() reports invalid or incomplete bytes as (size_t)-1 or -2. Both are larger than
        // what is left of the glyph, so one comparison catches them.
        if (length == 0 || length > glyph.size() - at) { // The bytes are not valid in this locale.
            text[used++] = L'?';
            break;
        }
        text[used++] = c;
        at += length;
    }
    if (used == 0)
        text[used++] = L' ';
    text[used] = L'\0';

    const StyleAttributes &attributes = attributesByStyle[static_cast<int>(style)];
    cchar_t c;
    if (m_colours)
        setcchar(&c, text, attributes.withColours, static_cast<short>(static_cast<int>(style) + 1),
                 nullptr);
    else
        setcchar(&c, text, attributes.withoutColours, 0, nullptr);
    mvwadd_wch(stdscr, row, column, &c);
}

// Expects ASCII, as it counts one column a byte when it cuts the text at the right edge. Without
// inDesktopStyle the text has the terminal's normal look, which is restored after each call.
void CursesScreen::drawText(int row, int column, const std::string &ascii, bool inDesktopStyle)
{
    const StyleAttributes &desktop = attributesByStyle[static_cast<int>(CellStyle::desktop)];
    if (inDesktopStyle && m_colours)
        wattrset(stdscr, static_cast<int>(desktop.withColours |
                                          COLOR_PAIR(1 + static_cast<int>(CellStyle::desktop))));
    else if (inDesktopStyle)
        wattrset(stdscr, static_cast<int>(desktop.withoutColours));
    mvwaddnstr(stdscr, row, std::max(column, 0), ascii.c_str(),
               std::min(static_cast<int>(ascii.size()), std::max(columns() - column, 0)));
    wattrset(stdscr, A_NORMAL);
}

bool CursesScreen::show(const CellGrid &grid, const CellRect &windows, const std::string &hint,
                        const std::vector<std::string> &keyList)
{
    if (!m_screen)
        return false;
    const CellRect required = requiredCells(grid, windows, hint);
    const Viewport view(grid.columns(), grid.rows(), required, columns(), rows());
    // Blanks only curses' copy of the screen, so cells not drawn below come out empty. The
    // terminal itself changes at doupdate(), which sends just the differences.
    werase(stdscr);
    if (!view.fits()) {
        drawTooSmallNote(windows, grid.columns(), grid.rows());
        wnoutrefresh(stdscr);
        doupdate();
        return false;
    }

    const CellRect shown = view.shown();
    const int lastColumn = columns() - 1;
    for (int row = shown.top(); row < shown.bottom(); ++row) {
        for (int column = shown.left(); column < shown.right(); ++column) {
            const Cell &c = grid.at(column, row);
            const int y = row + view.rowOffset(), x = column + view.columnOffset();
            const bool wide = column + 1 < grid.columns() && grid.at(column + 1, row).tail;
            // Half of a wide glyph at the terminal's edge shows as a space.
            if (c.tail) {
                // Drawing the head has already covered the tail's cell, and writing there again
                // would destroy the glyph. Only when the head lies left of the shown part does the
                // tail need a space of its own.
                if (column == shown.left())
                    drawGlyph(y, x, " ", c.style);
                continue;
            }
            drawGlyph(y, x,
                      wide && (x == lastColumn || column + 1 >= shown.right()) ? " " : c.glyph,
                      c.style);
        }
    }

    const int hintRow = rows() - 1;
    // required counts grid rows, and rowOffset() turns them into terminal rows. As bottom is
    // exclusive, windows on rows 0 to 22 at offset 0 leave row 23 of a 24-row terminal free.
    const bool hintRowFree = isEmpty(required) || hintRow < required.top() + view.rowOffset() ||
                             hintRow >= required.bottom() + view.rowOffset();
    if (hintRowFree && !hint.empty()) {
        const std::string text = hint.substr(0, static_cast<std::size_t>(columns()));
        drawText(hintRow, (columns() - static_cast<int>(text.size())) / 2, text, true);
    }
    // Drawn last, so that it lies over the windows and the hint.
    if (!keyList.empty())
        drawKeyList(keyList);
    wnoutrefresh(stdscr);
    doupdate();
    return true;
}

// windows must lie inside the grid, as its top row is read without a range check. With 24 rows for
// windows 24 rows high, a blank top row is given up, and the 23 that remain leave one for the
// hint. Windows of a single row are never reduced.
CellRect CursesScreen::requiredCells(const CellGrid &grid, const CellRect &windows,
                                     const std::string &hint) const
{
    // On a terminal no taller than the windows, their top row makes room for the hint if it has no
    // text.
    if (hint.empty() || isEmpty(windows) || windows.height() < 2 || rows() > windows.height())
        return windows;
    for (int column = windows.left(); column < windows.right(); ++column)
        if (grid.at(column, windows.top()).glyph != " ")
            return windows;
    return rectFromEdges(windows.left(), windows.top() + 1, windows.right(), windows.bottom());
}

void CursesScreen::drawKeyList(const std::vector<std::string> &keyList)
{
    std::size_t widest = 0;
    for (const auto &text : keyList)
        widest = std::max(widest, text.size());
    // The 4 extra columns are "| " on the left and " |" on the right, so a longest text of 10
    // makes a box 14 wide.
    const int width = std::min(static_cast<int>(widest) + 4, columns());
    // On a short terminal the last entries are left out but the frame stays whole: 30 entries need
    // 32 rows, and with 24 rows 22 of them are shown.
    const int height = std::min(static_cast<int>(keyList.size()) + 2, rows());
    const int left = std::max(0, (columns() - width) / 2);
    const int top = std::max(0, (rows() - height) / 2);
    const std::string edge =
        "+" + std::string(static_cast<std::size_t>(std::max(width - 2, 0)), '-') + "+";
    drawText(top, left, edge, false);
    for (int i = 0; i + 2 < height; ++i) {
        std::string text = "| " + keyList[static_cast<std::size_t>(i)];
        // Pads a short text, or cuts a long one, to leave exactly one column for the closing bar.
        text.resize(static_cast<std::size_t>(std::max(width - 1, 0)), ' ');
        drawText(top + 1 + i, left, text + "|", false);
    }
    drawText(top + height - 1, left, edge, false);
}

void CursesScreen::drawTooSmallNote(const CellRect &windows, int screenColumns, int screenRows)
{
    const std::string text =
        "This terminal has " + std::to_string(columns()) + " x " + std::to_string(rows()) +
        " characters: too small for the box's window, which needs " +
        std::to_string(windows.width()) + " x " + std::to_string(windows.height()) +
        " (the whole screen " + std::to_string(screenColumns) + " x " + std::to_string(screenRows) +
        "). Make it larger, or press Esc to quit.";
    const CellMetrics metrics(m_unicode);
    // TextFitter measures in the units of CellMetrics, so the width is given as 8 a column: 640
    // for 80 columns.
    const auto lines =
        TextFitter(metrics, TextRole::body, columns() * CellMetrics::cellWidth).wrap(text);
    const int top = std::max(0, (rows() - static_cast<int>(lines.size())) / 2);
    // Lines that do not fit below the last row are dropped. The note is ASCII, so the size in
    // bytes is also the width used to centre each line.
    for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows(); ++i)
        drawText(top + static_cast<int>(i), (columns() - static_cast<int>(lines[i].size())) / 2,
                 lines[i], false);
}

} // namespace boxhost
