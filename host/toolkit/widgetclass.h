// Which of the toolkit's classes a widget is of, answered in this one place for everything that
// treats the classes differently (the layout, the dump, the window's shortcuts). A plugin's own
// subclass counts as the toolkit class it derives from.
#pragma once

#include "hostapi.h"

class eWidget;

namespace boxhost {

// The toolkit's widget classes; decoWidget and widget stand for a widget of none of the others.
enum class widgetClass { widget, decoWidget, label, button, checkbox, statusBar, window };

// The most derived toolkit class of widget.
E_HOST_API widgetClass classOf(const eWidget &widget);
// The class's name as the toolkit spells it ("eCheckbox", "eWindow", ...).
E_HOST_API const char *className(widgetClass which);
// True for the classes built on eDecoWidget.
E_HOST_API bool isDecorated(widgetClass which);

} // namespace boxhost
