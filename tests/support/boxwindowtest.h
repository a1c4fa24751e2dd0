// A window at the box's usual place and size, and its widgets built as the plugins build them:
// the fixture that tests of the layout, the painters and the dump start from. The window owns
// every widget made here.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"

class BoxWindowTest : public testing::Test {
protected:
    // The window at (100, 100) with a client area of 500 x 350, titled title.
    explicit BoxWindowTest(const std::string &title)
    {
        m_window.move(ePoint{100, 100});
        m_window.cresize(eSize{500, 350});
        m_window.setText(title);
    }

    // A label at in the client area, with the label flags given.
    eLabel *label(ePoint at, eSize size, const std::string &text, int flags = 0)
    {
        auto *l = new eLabel(&m_window, flags, 0, "eLabel");
        l->move(at);
        l->resize(size);
        l->setText(text);
        return l;
    }

    // A button of the row along the foot at x, on the remote's key (its colour), whose help
    // text is "help of TEXT".
    eButton *button(int x, const char *text, const char *key)
    {
        auto *b = new eButton(&m_window, nullptr, 1, "eButton");
        b->move(ePoint{x, 270});
        b->resize(eSize{125, 40});
        b->setText(text);
        b->setShortcut(key);
        b->setShortcutPixmap(key);
        b->setHelpText(std::string("help of ") + text);
        b->loadDeco();
        return b;
    }

    // The dial-on-demand check box at the top, checked or not.
    eCheckbox *checkbox(int checked = 0)
    {
        auto *box = new eCheckbox(&m_window, checked, 1, false, "eCheckBox");
        box->setText("Enable demand GPRS");
        box->move(ePoint{10, 20});
        box->resize(eSize{250, 40});
        return box;
    }

    // The status bar along the client area's foot.
    eStatusBar *statusBar()
    {
        auto *bar = new eStatusBar(&m_window, "eStatusBar");
        bar->move(ePoint{0, 320});
        bar->resize(eSize{500, 30});
        bar->loadDeco();
        return bar;
    }

    eWindow m_window{0};
};
