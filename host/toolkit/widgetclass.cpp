/*
 * Sorts a widget into one value of widgetClass by a chain of dynamic casts; the other functions
 * only switch on that value.
 */
#include "widgetclass.h"

#include "echeckbox.h"
#include "estatusbar.h"
#include "ewindow.h"

namespace boxhost {

widgetClass classOf(const eWidget &widget)
{
    // Derived classes must be tested before their bases.
    if (dynamic_cast<const eCheckbox *>(&widget))
        return widgetClass::checkbox;
    if (dynamic_cast<const eButton *>(&widget))
        return widgetClass::button;
    if (dynamic_cast<const eStatusBar *>(&widget))
        return widgetClass::statusBar;
    if (dynamic_cast<const eLabel *>(&widget))
        return widgetClass::label;
    if (dynamic_cast<const eWindow *>(&widget))
        return widgetClass::window;
    if (dynamic_cast<const eDecoWidget *>(&widget))
        return widgetClass::decoWidget;
    // Also the answer for a subclass that passes none of the tests above.
    return widgetClass::widget;
}

const char *className(widgetClass which)
{
    switch (which) {
    case widgetClass::widget:
        return "eWidget";
    case widgetClass::decoWidget:
        return "eDecoWidget";
    case widgetClass::label:
        return "eLabel";
    case widgetClass::button:
        return "eButton";
    case widgetClass::checkbox:
        return "eCheckbox";
    case widgetClass::statusBar:
        return "eStatusBar";
    case widgetClass::window:
        return "eWindow";
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can
    // report an enumerator that the switch misses.
    return "eWidget";
}

bool isDecorated(widgetClass which)
{
    switch (which) {
    case widgetClass::widget:
    case widgetClass::window:
        return false;
    // screenLayout::describe() casts to eDecoWidget when this returns true, so a class may stand
    // here only if it derives from eDecoWidget.
    case widgetClass::decoWidget:
    case widgetClass::label:
    case widgetClass::button:
    case widgetClass::checkbox:
    case widgetClass::statusBar:
        return true;
    }
    return false;
}

} // namespace boxhost
