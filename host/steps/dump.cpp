#include "dump.h"

#include "echeckbox.h"
#include "widgetclass.h"

namespace boxhost {

nlohmann::ordered_json describeTree(const eWidget &widget)
{
    const bool isWindow = widget.getParent() == nullptr;
    const eRect client = widget.getClientRect();
    const eSize size = isWindow ? eSize{client.width(), client.height()} : widget.getSize();

    const widgetClass which = classOf(widget);
    nlohmann::ordered_json node;
    node["class"] = className(which);
    node["text"] = widget.getText();
    node["help"] = widget.getHelpText();
    node["shortcut"] = widget.getShortcut();
    node["x"] = widget.getPosition().x;
    node["y"] = widget.getPosition().y;
    node["width"] = size.width;
    node["height"] = size.height;
    node["shown"] = widget.isShown();
    node["focused"] = widget.hasFocus();
    if (which == widgetClass::checkbox)
        node["checked"] = static_cast<const eCheckbox &>(widget).isChecked() != 0;
    node["children"] = nlohmann::ordered_json::array();
    for (const eWidget *child : widget.getChildren())
        node["children"].push_back(describeTree(*child));
    return node;
}

std::string dumpLine(const eWidget &widget)
{
    return describeTree(widget).dump(-1, ' ', false,
                                     nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace boxhost
