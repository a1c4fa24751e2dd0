// eButton: a label the viewer can select, with "ok" while it has the focus or with its shortcut.
#pragma once

#include <sigc++/signal.h>

#include "elabel.h"

class E_HOST_API eButton : public eLabel {
public:
    // descr: an optional label that shows the button's description (not owned).
    eButton(eWidget *parent, eLabel *descr = nullptr, int takeFocus = 1,
            const char *deco = "eButton");
    ~eButton() override;

    // Emitted, without arguments, each time the viewer selects the button.
    sigc::signal<void()> &signalSelected() { return m_selected; }

    // Selects the button as the viewer would: a check box toggles first, then the selection fires.
    void activate();

private:
    eLabel *m_description;
    sigc::signal<void()> m_selected;
};
