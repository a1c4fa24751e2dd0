/*
 * Runs eTimer on a real main loop and checks how often it fires and what its handler may do to it:
 * stop it, restart it or delete it. The ticking tests count in m_ticks and let runFor() turn the
 * loop far longer than the expected ticks need, so a tick too many shows up as well.
 */
#include <glibmm/main.h>

#include <memory>

#include "etimer.h"
#include "livetimers.h"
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

    eTimer m_timer{eApp};
    int m_ticks = 0;
};

} // namespace

TEST_F(TimerTest, SingleShotTicksOnceThenIsInactive)
{
    m_timer.signalTimeout().connect([&] { ++m_ticks; });
    EXPECT_FALSE(m_timer.isActive());
    m_timer.start(5, true);
    EXPECT_TRUE(m_timer.isActive());
    // 100 ms has room for some twenty ticks of 5 ms, had the timer repeated.
    runFor(100);
    EXPECT_EQ(m_ticks, 1);
    EXPECT_FALSE(m_timer.isActive());
}

TEST_F(TimerTest, RepeatingTicksUntilStoppedFromItsHandler)
{
    m_timer.signalTimeout().connect([&] {
        if (++m_ticks == 3)
            m_timer.stop();
    });
    m_timer.start(2, false);
    runFor(150);
    EXPECT_EQ(m_ticks, 3);
    EXPECT_FALSE(m_timer.isActive());
}

TEST_F(TimerTest, RestartFromTheHandlerReplacesTheRunningTimeout)
{
    m_timer.signalTimeout().connect([&] {
        if (++m_ticks == 1)
            m_timer.start(2, true);
    });
    m_timer.start(2, false);
    runFor(150);
    // One tick of the repeating timeout and one of the single shot that replaced it.
    EXPECT_EQ(m_ticks, 2) << "the first, repeating timeout must not go on";
    EXPECT_FALSE(m_timer.isActive());
}

TEST_F(TimerTest, HandlerMayDeleteTheTimer)
{
    for (const bool singleShot : {true, false}) {
        m_ticks = 0;
        auto doomed = std::make_unique<eTimer>(eApp);
        doomed->signalTimeout().connect([&] {
            // Counted before reset(), which destroys the timer while its signal is being sent.
            ++m_ticks;
            doomed.reset();
        });
        doomed->start(0, singleShot);
        runFor(20);
        EXPECT_EQ(m_ticks, 1);
    }
}

TEST_F(TimerTest, RegistryListsLiveTimers)
{
    // The fixture's own m_timer is already live, so only the difference is checked.
    const auto before = testsupport::liveTimers().size();
    {
        eTimer other(eApp);
        EXPECT_EQ(testsupport::liveTimers().size(), before + 1);
    }
    EXPECT_EQ(testsupport::liveTimers().size(), before);
}
