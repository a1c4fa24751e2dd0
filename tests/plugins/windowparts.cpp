#include "windowparts.h"

#include <gtest/gtest.h>

#include "ebutton.h"
#include "echeckbox.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "estatusbar.h"
#include "etimer.h"
#include "hostsignals.h"
#include "runner/reaper.h"

namespace plugintest {

void expectParts(const nlohmann::json &children, const std::vector<dumpedPart> &parts)
{
    ASSERT_EQ(children.size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto &part = parts[i];
        const auto &child = children[i];
        SCOPED_TRACE(part.cls + std::string(" ") + part.text);
        EXPECT_EQ(child["class"], part.cls);
        EXPECT_EQ(child["text"], part.text);
        if (child["class"] != "eStatusBar") {
            EXPECT_EQ(child["help"], part.help);
        }
        EXPECT_EQ(child["shortcut"], part.shortcut);
        EXPECT_EQ(child["x"], part.x);
        EXPECT_EQ(child["y"], part.y);
        EXPECT_EQ(child["width"], part.width);
        EXPECT_EQ(child["height"], part.height);
        EXPECT_EQ(child["shown"], part.shown);
    }
}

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
