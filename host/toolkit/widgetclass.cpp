/*
 * Sorts widgets into a fixed set of toolkit classes by their dynamic type. classOf() does the
 * sorting, and className() and isDecorated() work from its answer without looking at the widget
 * again.
 */
#include "widgetclass.h"

#include "echeckbox.h"
#include "estatusbar.h"
#include "ewindow.h"

namespace boxhost {

WidgetClass classOf(const eWidget &widget)
{
    // Derived classes must be tested before their bases.
    if (dynamic_cast<const eCheckbox *>(&widget))
        return WidgetClass::checkbox;
    // A checkbox is an eButton too, but has already been returned above.
    if (dynamic_cast<const eButton *>(&widget))
        return WidgetClass::button;
    if (dynamic_cast<const eStatusBar *>(&widget))
        return WidgetClass::statusBar;
    if (dynamic_cast<const eLabel *>(&widget))
        return WidgetClass::label;
    if (dynamic_cast<const eWindow *>(&widget))
        return WidgetClass::window;
    if (dynamic_cast<const eDecoWidget *>(&widget))
        return WidgetClass::decoWidget;
    return WidgetClass::widget;
}

const char *className(WidgetClass which)
{
    // There is no default case, so a compiler can warn when a new WidgetClass value is not
    // handled. The return after the switch covers values outside the enumeration.
    switch (which) {
    case WidgetClass::widget:
        return "eWidget";
    case WidgetClass::decoWidget:
        return "eDecoWidget";
    case WidgetClass::label:
        return "eLabel";
    case WidgetClass::button:
        return "eButton";
    case WidgetClass::checkbox:
        return "eCheckbox";
    case WidgetClass::statusBar:
        return "eStatusBar";
    case WidgetClass::window:
        return "eWindow";
    }
    return "eWidget";
}

bool isDecorated(WidgetClass which)
{
    // A new class derived from eDecoWidget must be added to the second group, since nothing here
    // is worked out from the inheritance.
    switch (which) {
    case WidgetClass::widget:
    case WidgetClass::window:
        return false;
    case WidgetClass::decoWidget:
    case WidgetClass::label:
    case WidgetClass::button:
    case WidgetClass::checkbox:
    case WidgetClass::statusBar:
        return true;
    }
    return false;
}

} // namespace boxhost
