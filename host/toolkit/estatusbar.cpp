/*
 * Shows the help text of the focused widget under the bar's root, once at construction and again
 * when the focus moves in that root.
 */
#include "estatusbar.h"

#include <sigc++/adaptors/track_obj.h>

#include "hostsignals.h"

namespace {

void showHelpOfFocus(eStatusBar &bar)
{
    const eWidget *focus = bar.getRoot()->getFocus();
    const eString help = focus ? focus->getHelpText() : eString();
    if (bar.getText() != help)
        bar.setText(help);
}

} // namespace

eStatusBar::eStatusBar(eWidget *parent, const char *deco) : eLabel(parent, 0, 0, deco)
{
    boxhost::focusMoved().connect(sigc::track_object(
        [this](eWidget *root) {
            // The signal carries the root it concerns, so moves under other roots are skipped.
            if (root == getRoot())
                showHelpOfFocus(*this);
        },
        *this));
    showHelpOfFocus(*this);
}

eStatusBar::~eStatusBar()
{
    // Disconnect now, because the base classes' destructors may still move the focus.
    notify_callbacks();
}
