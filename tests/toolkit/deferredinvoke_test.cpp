// deferredInvoke(): deferred work runs in the next rounds of the loop even while other work at the
// loop's default priority is ready in every round, as a script's endless output is.
#include <glibmm/main.h>

#include "deferredinvoke.h"
#include "toolkitfixture.h"

namespace {

// Runs rounds of the default main context until done or rounds have passed; returns done.
bool withinRounds(const bool &done, int rounds)
{
    auto context = Glib::MainContext::get_default();
    for (int i = 0; i < rounds && !done; ++i)
        context->iteration(false);
    return done;
}

} // namespace

TEST_F(ToolkitTest, DeferredInvokeRunsWhileTheLoopIsFloodedAtTheDefaultPriority)
{
    // Ready in every round, at the priority the runner's output watches have.
    auto flood = Glib::signal_timeout().connect([] { return true; }, 0, Glib::PRIORITY_DEFAULT);
    bool ran = false;
    boxhost::deferredInvoke([&] { ran = true; });
    EXPECT_TRUE(withinRounds(ran, 100)) << "the deferred work starved";
    flood.disconnect();
}

TEST_F(ToolkitTest, DeferredInvokeRunsOnceAndCanBeCancelled)
{
    int runs = 0;
    bool cancelledRan = false;
    boxhost::deferredInvoke([&] { ++runs; });
    auto cancelled = boxhost::deferredInvoke([&] { cancelledRan = true; });
    cancelled.disconnect();
    bool settled = false;
    Glib::signal_timeout().connect_once([&] { settled = true; }, 20);
    withinRounds(settled, 100000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(cancelledRan);
}
