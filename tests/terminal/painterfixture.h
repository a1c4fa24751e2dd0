// The box window's widgets and the terminal painter's cells of them: for tests that look at the
// screen a viewer gets in a terminal.

#include <clocale>
#include <string>
#include <vector>

#include "boxwindowtest.h"
#include "screenlayout.h"
#include "terminalpainter.h"

class PainterTest : public BoxWindowTest {
protected:
    PainterTest() : BoxWindowTest("GPRS gprslink.example.org")
    {
        // How wide a character is comes from LC_CTYPE, as on a viewer's terminal.
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }

    boxhost::CellGrid paint(bool unicode = true) const
    {
        const boxhost::TerminalPainter painter(unicode);
        return painter.paint(ScreenLayout(painter.metrics()).layOut({&m_window}));
    }

    // The text of row from column on, up to the first of two blanks in a row.
    static std::string textAt(const boxhost::CellGrid &grid, int column, int row)
    {
        std::string text;
        for (int c = column; c < grid.columns(); ++c) {
            const auto &cell = grid.at(c, row);
            if (cell.tail)
                continue;
            if (cell.glyph == " " && c + 1 < grid.columns() && grid.at(c + 1, row).glyph == " ")
                break;
            text += cell.glyph;
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    using ScreenLayout = boxhost::ScreenLayout;
};
