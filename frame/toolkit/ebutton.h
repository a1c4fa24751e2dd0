#pragma once

#include <sigc++/signal.h>

#include "elabel.h"

// A label that the viewer selects with its shortcut key, or with "ok" while it has the focus.
class E_HOST_API eButton : public eLabel {
public:
    // descr is an optional label for the button's description. It is not owned.
    eButton(eWidget *parent, eLabel *descr = nullptr, int takeFocus = 1,
            const char *deco = "eButton");
    ~eButton() override;

    sigc::signal<void()> &signalSelected() { return m_selected; }

    // Selects the button as the viewer would. A check box toggles before the signal is emitted.
    void activate();

private:
    eLabel *m_description;
    sigc::signal<void()> m_selected;
};
