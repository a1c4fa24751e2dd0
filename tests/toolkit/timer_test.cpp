#include <glibmm/main.h>

#include <memory>

#include "etimer.h"
#include "toolkitfixture.h"

namespace {

class TimerTest : public ToolkitTest {
protected:
    // Runs the main loop for ms milliseconds.
    void runFor(unsigned ms)
    {
        auto loop = Glib::MainLoop::create();
        Glib::signal_timeout().connect_once([&] { loop->quit(); }, ms);
        loop->run();
    }

    eTimer timer{eApp};
    int ticks = 0;
};

} // namespace

TEST_F(TimerTest, SingleShotTicksOnceThenIsInactive)
{
    timer.signalTimeout().connect([&] { ++ticks; });
    EXPECT_FALSE(timer.isActive());
    timer.start(5, true);
    EXPECT_TRUE(timer.isActive());
    runFor(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, RepeatingTicksUntilStoppedFromItsHandler)
{
    timer.signalTimeout().connect([&] {
        if (++ticks == 3)
            timer.stop();
    });
    timer.start(2, false);
    runFor(150);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, RestartFromTheHandlerReplacesTheRunningTimeout)
{
    timer.signalTimeout().connect([&] {
        if (++ticks == 1)
            timer.start(2, true);
    });
    timer.start(2, false);
    runFor(150);
    EXPECT_EQ(ticks, 2) << "the first, repeating timeout must not go on";
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimerTest, HandlerMayDeleteTheTimer)
{
    for (const bool singleShot : {true, false}) {
        ticks = 0;
        auto doomed = std::make_unique<eTimer>(eApp);
        doomed->signalTimeout().connect([&] {
            ++ticks;
            doomed.reset();
        });
        doomed->start(0, singleShot);
        runFor(20);
        EXPECT_EQ(ticks, 1);
    }
}

TEST_F(TimerTest, RegistryListsLiveTimers)
{
    const auto before = boxhost::liveTimers().size();
    {
        eTimer other(eApp);
        EXPECT_EQ(boxhost::liveTimers().size(), before + 1);
    }
    EXPECT_EQ(boxhost::liveTimers().size(), before);
}
