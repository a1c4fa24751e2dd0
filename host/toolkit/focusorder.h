// The order in which widgets take the focus: focus takers below a root, in creation order, that
// are visible. Shared by eWidget (show, hide, exec) and eWindow (the arrow keys). Written for any
// node with getChildren(), takesFocus() and isVisible(), so that the rules sit below the widget
// tree instead of calling back into it.
#pragma once

#include <algorithm>
#include <vector>

namespace boxhost {
namespace focusDetail {

template <typename node> void collect(node *widget, std::vector<node *> &out)
{
    for (node *child : widget->getChildren()) {
        out.push_back(child);
        collect(child, out);
    }
}

template <typename node> std::vector<node *> descendants(node *root)
{
    std::vector<node *> all;
    collect(root, all);
    return all;
}

template <typename node> bool candidate(const node *widget)
{
    return widget->takesFocus() && widget->isVisible();
}

} // namespace focusDetail

// The first visible focus taker below root, or nullptr.
template <typename node> node *firstFocusCandidate(node *root)
{
    const auto all = focusDetail::descendants(root);
    auto it = std::find_if(all.begin(), all.end(), focusDetail::candidate<node>);
    return it == all.end() ? nullptr : *it;
}

// The visible focus taker that follows from (or precedes it, with step -1), wrapping around;
// from itself need not be a candidate. nullptr when there is none.
template <typename node> node *nextFocusCandidate(node *root, node *from, int step)
{
    const auto all = focusDetail::descendants(root);
    const int count = static_cast<int>(all.size());
    auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end()) {
        if (step > 0)
            return firstFocusCandidate(root);
        auto last = std::find_if(all.rbegin(), all.rend(), focusDetail::candidate<node>);
        return last == all.rend() ? nullptr : *last;
    }
    const int start = static_cast<int>(at - all.begin());
    for (int i = 1; i <= count; ++i) {
        node *widget = all[((start + step * i) % count + count) % count];
        if (focusDetail::candidate(widget))
            return widget;
    }
    return nullptr;
}

} // namespace boxhost
