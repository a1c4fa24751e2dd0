#pragma once

#include "hostapi.h"

class eWidget;

namespace boxhost {

enum class WidgetClass { widget, decoWidget, label, button, checkbox, statusBar, window };

// Returns the most derived toolkit class, also for a plugin's own subclass.
E_HOST_API WidgetClass classOf(const eWidget &widget);
// Returns a name such as "eCheckbox".
E_HOST_API const char *className(WidgetClass which);
// Returns true for eDecoWidget and its subclasses.
E_HOST_API bool isDecorated(WidgetClass which);

} // namespace boxhost
