/*
 * Finds the widget that gets the focus, by flattening the tree below root into a list, parents
 * before their children, and searching that list. root itself is not in it.
 */
#include "focusorder.h"

#include <algorithm>
#include <vector>

#include "ewidget.h"

namespace boxhost {
namespace {

void collect(eWidget *widget, std::vector<eWidget *> &out)
{
    for (eWidget *child : widget->getChildren()) {
        out.push_back(child);
        collect(child, out);
    }
}

std::vector<eWidget *> descendants(eWidget *root)
{
    std::vector<eWidget *> all;
    collect(root, all);
    return all;
}

bool candidate(const eWidget *widget)
{
    return widget->takesFocus() && widget->isVisible();
}

} // namespace

eWidget *firstFocusCandidate(eWidget *root)
{
    const auto all = descendants(root);
    auto it = std::find_if(all.begin(), all.end(), candidate);
    return it == all.end() ? nullptr : *it;
}

eWidget *nextFocusCandidate(eWidget *root, eWidget *from, int step)
{
    const auto all = descendants(root);
    const int count = static_cast<int>(all.size());
    auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end()) {
        if (step > 0)
            return firstFocusCandidate(root);
        auto last = std::find_if(all.rbegin(), all.rend(), candidate);
        return last == all.rend() ? nullptr : *last;
    }
    const int start = static_cast<int>(at - all.begin());
    for (int i = 1; i <= count; ++i) {
        // The second addition of count keeps the index from going negative. With 5 widgets, start
        // 0 and step -1, -1 % 5 is -1, which becomes 4. The last round, i == count, tests from
        // itself.
        eWidget *widget = all[((start + step * i) % count + count) % count];
        if (candidate(widget))
            return widget;
    }
    return nullptr;
}

} // namespace boxhost
