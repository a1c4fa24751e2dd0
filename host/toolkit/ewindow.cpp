/*
 * Gives a window its frame and turns the remote's keys into actions. A key first looks for a shown
 * widget with that shortcut, then moves the focus or activates the focused button, and otherwise
 * goes to eWidget::eventHandler().
 */
#include "ewindow.h"

#include <vector>

#include "ebutton.h"
#include "focusorder.h"
#include "hostsignals.h"
#include "keys.h"
#include "widgetclass.h"

namespace {

constexpr int borderWidth = 4;
constexpr int titleHeight = 32;

// Searches depth first and tests a child before its descendants. A hidden child hides its whole
// subtree from the search.
eWidget *findShortcut(eWidget *widget, const eString &keyName)
{
    for (eWidget *child : widget->getChildren()) {
        if (child->isShown() && child->getShortcut() == keyName)
            return child;
        if (!child->isShown())
            continue;
        if (eWidget *found = findShortcut(child, keyName))
            return found;
    }
    return nullptr;
}

int activateIfButton(eWidget *widget)
{
    const auto which = boxhost::classOf(*widget);
    if (which != boxhost::WidgetClass::button && which != boxhost::WidgetClass::checkbox)
        return 0;
    static_cast<eButton *>(widget)->activate();
    return 1;
}

} // namespace

eWindow::eWindow(int takeFocus) : eWidget(nullptr, takeFocus)
{
    // The base constructor does not call recalcClientRect(), so the frame is set up here.
    eWindow::recalcClientRect();
}

eWindow::~eWindow() = default;

void eWindow::recalcClientRect()
{
    const eSize outer = getSize();
    setClientRect(
        eRect(ePoint{borderWidth, titleHeight},
              eSize{outer.width - 2 * borderWidth, outer.height - titleHeight - borderWidth}));
}

int eWindow::eventHandler(const eWidgetEvent &event)
{
    boxhost::baseEventSeen().emit(this, event);
    if (event.type != eWidgetEvent::keyPressed)
        return eWidget::eventHandler(event);

    const int key = event.parameter;
    const char *name = boxhost::keyName(key);
    // A key without a name would otherwise match widgets whose shortcut is empty.
    if (*name)
        if (eWidget *target = findShortcut(this, name))
            return activateIfButton(target);

    switch (key) {
    case rcUp:
    case rcLeft:
    case rcDown:
    case rcRight: {
        const int step = (key == rcDown || key == rcRight) ? +1 : -1;
        // The template argument is spelled out because this and getFocus() have different pointer
        // types. Without a focus, down starts at the first candidate and up at the last.
        eWidget *next = boxhost::nextFocusCandidate<eWidget>(this, getFocus(), step);
        if (!next)
            return 0;
        setFocus(next);
        return 1;
    }
    case rcOk:
        return getFocus() ? activateIfButton(getFocus()) : 0;
    default:
        return eWidget::eventHandler(event);
    }
}
