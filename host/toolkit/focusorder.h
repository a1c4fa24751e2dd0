// The focus moves through the visible widgets that take it, in tree order. These are templates so
// that this header does not depend on eWidget, which uses it.
#pragma once

#include <algorithm>
#include <vector>

namespace boxhost {
namespace focusDetail {

template <typename node> void appendDescendants(node *widget, std::vector<node *> &out)
{
    for (node *child : widget->getChildren()) {
        out.push_back(child);
        appendDescendants(child, out);
    }
}

template <typename node> std::vector<node *> descendants(node *root)
{
    std::vector<node *> all;
    appendDescendants(root, all);
    return all;
}

template <typename node> bool canTakeFocus(const node *widget)
{
    return widget->takesFocus() && widget->isVisible();
}

} // namespace focusDetail

// Returns nullptr when no widget can take the focus.
template <typename node> node *firstFocusCandidate(node *root)
{
    const auto all = focusDetail::descendants(root);
    auto it = std::find_if(all.begin(), all.end(), focusDetail::canTakeFocus<node>);
    return it == all.end() ? nullptr : *it;
}

// step is +1 or -1, and the search wraps around. from need not be a candidate itself. Returns
// nullptr when no widget can take the focus.
template <typename node> node *nextFocusCandidate(node *root, node *from, int step)
{
    const auto all = focusDetail::descendants(root);
    const int count = static_cast<int>(all.size());
    auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end()) {
        if (step > 0)
            return firstFocusCandidate(root);
        auto last = std::find_if(all.rbegin(), all.rend(), focusDetail::canTakeFocus<node>);
        return last == all.rend() ? nullptr : *last;
    }
    const int start = static_cast<int>(at - all.begin());
    for (int i = 1; i <= count; ++i) {
        node *widget = all[((start + step * i) % count + count) % count];
        if (focusDetail::canTakeFocus(widget))
            return widget;
    }
    return nullptr;
}

} // namespace boxhost
