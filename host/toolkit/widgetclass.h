#pragma once

#include "hostapi.h"

class eWidget;

namespace boxhost {

enum class widgetClass { widget, decoWidget, label, button, checkbox, statusBar, window };

// Returns the most derived toolkit class, also for a plugin's own subclass.
E_HOST_API widgetClass classOf(const eWidget &widget);
// Returns a name such as "eCheckbox".
E_HOST_API const char *className(widgetClass which);
// Returns true for eDecoWidget and its subclasses.
E_HOST_API bool isDecorated(widgetClass which);

} // namespace boxhost
