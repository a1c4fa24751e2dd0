/*
 * Turns a widget tree into one line of JSON. dumpLine serialises the node that describeTree
 * builds, and describeTree calls itself for the children, so the nesting of the output follows
 * that of the widgets.
 */
#include "dump.h"

#include "ebutton.h"
#include "echeckbox.h"
#include "edecowidget.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"

namespace boxhost {

// A class not listed here gets the name of its nearest listed base: a plugin's own subclass of
// eLabel reads as "eLabel".
const char *hostClassName(const eWidget &widget)
{
    // Most derived first: each later class is a base of some earlier one.
    if (dynamic_cast<const eCheckbox *>(&widget))
        return "eCheckbox";
    if (dynamic_cast<const eButton *>(&widget))
        return "eButton";
    if (dynamic_cast<const eStatusBar *>(&widget))
        return "eStatusBar";
    if (dynamic_cast<const eLabel *>(&widget))
        return "eLabel";
    if (dynamic_cast<const eWindow *>(&widget))
        return "eWindow";
    if (dynamic_cast<const eDecoWidget *>(&widget))
        return "eDecoWidget";
    return "eWidget";
}

nlohmann::ordered_json describeTree(const eWidget &widget)
{
    const bool isWindow = widget.getParent() == nullptr;
    const eRect client = widget.getClientRect();
    // A widget without a parent counts as a window and reports its client area; others report
    // their full size.
    const eSize size = isWindow ? eSize{client.width(), client.height()} : widget.getSize();

    nlohmann::ordered_json node;
    node["class"] = hostClassName(widget);
    node["text"] = widget.getText();
    node["help"] = widget.getHelpText();
    node["shortcut"] = widget.getShortcut();
    node["x"] = widget.getPosition().x;
    node["y"] = widget.getPosition().y;
    node["width"] = size.width;
    node["height"] = size.height;
    node["shown"] = widget.isShown();
    node["focused"] = widget.hasFocus();
    // The key is left out for widgets that are no checkbox, rather than written as false.
    if (auto *box = dynamic_cast<const eCheckbox *>(&widget))
        node["checked"] = box->isChecked() != 0;
    node["children"] = nlohmann::ordered_json::array();
    for (const eWidget *child : widget.getChildren())
        node["children"].push_back(describeTree(*child));
    return node;
}

std::string dumpLine(const eWidget &widget)
{
    // An indent of -1 keeps the output on one line, and line breaks inside texts are escaped. With
    // replace, invalid UTF-8 becomes U+FFFD; the default handler would throw.
    return describeTree(widget).dump(-1, ' ', false,
                                     nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace boxhost
