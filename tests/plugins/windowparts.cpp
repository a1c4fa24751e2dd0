/*
 * Finds widgets in an open window by their dynamic type, checks dumped windows against tables, and
 * reports which timers and timeouts are pending. The finders walk getChildren() and return the
 * first match as a borrowed pointer; statusText() builds on statusLabelOf(). activeTimers() and
 * soleActiveTimer() filter the same list of live timers, while pendingTimeoutsMs() asks GLib's
 * default context instead.
 */
#include "windowparts.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "containerof.h"
#include "ebutton.h"
#include "echeckbox.h"
#include "econsoleappcontainer.h"
#include "elabel.h"
#include "estatusbar.h"
#include "etimer.h"
#include "livetimers.h"
#include "modalscope.h"

namespace plugintest {

void expectParts(const nlohmann::json &children, const std::vector<DumpedPart> &parts)
{
    // A differing count leaves this function at once, so children[i] below stays in range; the
    // calling test itself goes on.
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
        // Ruled out before the eLabel cast, so a button or bar that is also an eLabel is not taken
        // for the status label.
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
        // A check box that passes the eButton cast is still refused, even with the same caption.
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
    for (const eTimer *timer : testsupport::liveTimers())
        active += timer->isActive() ? 1 : 0;
    return active;
}

eTimer *soleActiveTimer()
{
    eTimer *found = nullptr;
    for (eTimer *timer : testsupport::liveTimers()) {
        if (!timer->isActive())
            continue;
        // A second running timer makes the answer ambiguous, so the search ends with nullptr.
        if (found)
            return nullptr;
        found = timer;
    }
    return found;
}

std::vector<long> pendingTimeoutsMs()
{
    // GLib numbers its sources in the order they were made and offers no list of them: every
    // number below a fresh one's is looked up on the default context, the host's loop.
    const guint fresh = g_idle_add([](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
    // Only the number was needed; the idle source goes before the loop can run it.
    g_source_remove(fresh);
    const gint64 now = g_get_monotonic_time();
    std::vector<long> due;
    for (guint id = 1; id < fresh; ++id) {
        GSource *source = g_main_context_find_source_by_id(nullptr, id);
        if (!source || g_source_is_destroyed(source))
            continue;
        // Monotonic time in microseconds, or -1 for a source with no ready time, such as an idle
        // one. With now at 5000000, a ready time of 5250000 gives 250 ms and one of 4997000 gives
        // -3.
        const gint64 ready = g_source_get_ready_time(source);
        if (ready >= 0)
            due.push_back(static_cast<long>((ready - now) / 1000));
    }
    return due;
}

eConsoleAppContainer *windowContainer()
{
    return testsupport::containerOf(*boxhost::innermostModalWindow());
}

} // namespace plugintest
