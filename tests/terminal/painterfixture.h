// A window at the box's usual place and size, with widgets as the plugins build them, and the
// terminal painter's cells of it: for tests that look at the screen a viewer gets in a terminal.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"
#include "screenlayout.h"
#include "terminalpainter.h"

class painterTest : public testing::Test {
protected:
    painterTest()
    {
        // How wide a character is comes from LC_CTYPE, as on a viewer's terminal.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        window.move(ePoint{100, 100});
        window.cresize(eSize{500, 350});
        window.setText("GPRS gprslink.example.org");
    }

    eLabel *label(ePoint at, eSize size, const std::string &text, int flags = 0)
    {
        auto *l = new eLabel(&window, flags, 0, "eLabel");
        l->move(at);
        l->resize(size);
        l->setText(text);
        return l;
    }

    eButton *button(int x, const char *text, const char *key)
    {
        auto *b = new eButton(&window, nullptr, 1, "eButton");
        b->move(ePoint{x, 270});
        b->resize(eSize{125, 40});
        b->setText(text);
        b->setShortcut(key);
        b->setShortcutPixmap(key);
        b->setHelpText(std::string("help of ") + text);
        b->loadDeco();
        return b;
    }

    eCheckbox *checkbox(int checked)
    {
        auto *box = new eCheckbox(&window, checked, 1, false, "eCheckBox");
        box->setText("Enable demand GPRS");
        box->move(ePoint{10, 20});
        box->resize(eSize{250, 40});
        return box;
    }

    eStatusBar *statusBar()
    {
        auto *bar = new eStatusBar(&window, "eStatusBar");
        bar->move(ePoint{0, 320});
        bar->resize(eSize{500, 30});
        bar->loadDeco();
        return bar;
    }

    boxhost::cellGrid paint(bool unicode = true) const
    {
        const boxhost::terminalPainter painter(unicode);
        return painter.paint(screenLayout(painter.metrics()).layOut({&window}));
    }

    // The text of row from column on, up to the first of two blanks in a row.
    static std::string textAt(const boxhost::cellGrid &grid, int column, int row)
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

    using screenLayout = boxhost::screenLayout;
    eWindow window{0};
};
