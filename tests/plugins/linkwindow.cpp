/*
 * Builds steps that act only when the run reaches them and write through the caller's references,
 * which must outlive the run.
 */
#include "linkwindow.h"

#include <optional>

#include "descriptorlimit.h"
#include "ebutton.h"
#include "econsoleappcontainer.h"
#include "windowparts.h"

using testsupport::act;
using testsupport::StepItem;

namespace plugintest {

bool buttonShown(eWidget &window, const std::string &caption)
{
    const eButton *button = buttonOf(window, caption);
    // A missing button also gives false, so false alone does not prove a hidden one.
    return button && button->isShown();
}

StepItem noteScriptGroup(int &group)
{
    return act("note the script's group",
               [&group](eWidget &) { group = windowContainer()->getPid(); });
}

StepItem readStatus(std::string &text)
{
    return act("read", [&text](eWidget &window) { text = statusText(window); });
}

testsupport::RunResult runWithoutStart(const std::string &plugin,
                                       const std::function<void(eWidget &window)> &asOpened,
                                       const std::vector<StepItem> &steps)
{
    // Empty until beforeExec fills it; its destructor lifts the limit even if the first step never
    // runs.
    std::optional<DescriptorLimit> limit;
    testsupport::RunOptions options;
    options.beforeExec = [&] { limit.emplace(); };
    // Goes first, so that asOpened and the later steps have descriptors again.
    std::vector<StepItem> all = {act("as it opened", [&](eWidget &window) {
        limit->restore();
        asOpened(window);
    })};
    all.insert(all.end(), steps.begin(), steps.end());
    return runPlugin(plugin, all, options);
}

} // namespace plugintest
