#include "windowparts.h"

#include "ebutton.h"
#include "echeckbox.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "estatusbar.h"
#include "etimer.h"
#include "hostsignals.h"
#include "runner/reaper.h"

namespace plugintest {

eLabel *statusLabelOf(eWidget &window)
{
    for (eWidget *child : window.getChildren()) {
        if (dynamic_cast<eButton *>(child) || dynamic_cast<eStatusBar *>(child))
            continue;
        if (auto *label = dynamic_cast<eLabel *>(child))
            return label;
    }
    return nullptr;
}

eButton *buttonOf(eWidget &window, const std::string &text)
{
    for (eWidget *child : window.getChildren()) {
        auto *button = dynamic_cast<eButton *>(child);
        if (button && !dynamic_cast<eCheckbox *>(child) && button->getText() == text)
            return button;
    }
    return nullptr;
}

eCheckbox *checkboxOf(eWidget &window)
{
    for (eWidget *child : window.getChildren())
        if (auto *box = dynamic_cast<eCheckbox *>(child))
            return box;
    return nullptr;
}

std::string statusText(eWidget &window)
{
    const eLabel *label = statusLabelOf(window);
    return label ? std::string(label->getText()) : std::string();
}

int activeTimers()
{
    int active = 0;
    for (const eTimer *timer : boxhost::liveTimers())
        active += timer->isActive() ? 1 : 0;
    return active;
}

eConsoleAppContainer *newestContainer()
{
    const auto containers = boxhost::liveContainers();
    return containers.empty() ? nullptr : containers.back();
}

} // namespace plugintest
