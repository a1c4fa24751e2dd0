// The modal loop's life cycle as a plugin's window sees it, and the window's geometry.
#include <vector>

#include "ebutton.h"
#include "keys.h"
#include "modalscope.h"
#include "toolkitfixture.h"

namespace {

// Records the events its handler receives and can close itself at the loop start.
class RecordingWindow : public eWindow {
public:
    std::vector<int> events;
    bool closeAtStart = false;

protected:
    int eventHandler(const eWidgetEvent &event) override
    {
        // Recorded before anything else, so execBegin is in the list ahead of whatever close()
        // causes.
        events.push_back(event.type);
        if (event.type == eWidgetEvent::execBegin && closeAtStart)
            close(7);
        return eWindow::eventHandler(event);
    }
};

} // namespace

TEST_F(ToolkitTest, ExecDeliversLoopStartAndEndAroundTheLoop)
{
    RecordingWindow window;
    std::vector<int> seenInside;
    const int result = runModal(window, [&] {
        // Copied while the loop runs: at this point execDone must not have arrived yet.
        seenInside = window.events;
        EXPECT_EQ(boxhost::innermostModalWindow(), &window);
        window.accept();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seenInside, std::vector<int>{eWidgetEvent::execBegin});
    EXPECT_EQ(window.events, (std::vector<int>{eWidgetEvent::execBegin, eWidgetEvent::execDone}));
    EXPECT_EQ(boxhost::innermostModalWindow(), nullptr);
}

TEST_F(ToolkitTest, NestedLoopsStackTheirWindowsInnermostLast)
{
    eWindow outer;
    RecordingWindow inner;
    std::vector<std::vector<const eWidget *>> seen;
    // The start handler for outer is still connected when inner starts, but runModal() compares
    // the window, so outer's steps do not run again. The list is sampled before, during and after
    // the inner loop, and once more when both have ended.
    runModal(outer, [&] {
        seen.push_back(boxhost::modalWindowsToPaint());
        runModal(inner, [&] {
            seen.push_back(boxhost::modalWindowsToPaint());
            inner.accept();
        });
        seen.push_back(boxhost::modalWindowsToPaint());
        outer.accept();
    });
    seen.push_back(boxhost::modalWindowsToPaint());
    const std::vector<std::vector<const eWidget *>> expected = {
        {&outer}, {&outer, &inner}, {&outer}, {}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ToolkitTest, CloseDuringLoopStartEndsTheLoopAtOnce)
{
    RecordingWindow window;
    window.closeAtStart = true;
    // exec() is called directly, since the window closes itself while handling execBegin. The 7
    // given to close() comes back, and execDone is still delivered.
    EXPECT_EQ(window.exec(), 7);
    EXPECT_EQ(window.events, (std::vector<int>{eWidgetEvent::execBegin, eWidgetEvent::execDone}));
}

TEST_F(ToolkitTest, ButtonSignalCanAcceptTheWindow)
{
    eWindow window;
    auto *close = new eButton(&window);
    close->setShortcut("green");
    close->signalSelected().connect(sigc::mem_fun(window, &eWidget::accept));
    // The callback does not close the window itself: the key has to go through the button's
    // shortcut and its signal to accept(), which makes exec() return 0.
    EXPECT_EQ(runModal(window, [&] { boxhost::pressKey(rcGreen); }), 0);
}

TEST_F(ToolkitTest, ClientSizeIsWhatWasAskedFor)
{
    eWindow window;
    window.move(ePoint{100, 100});
    window.cresize(eSize{500, 350});
    const eRect client = window.getClientRect();
    EXPECT_EQ(client.right() - client.left(), 500);
    EXPECT_EQ(client.bottom() - client.top(), 350);
    EXPECT_GT(window.getSize().height, 350) << "the title bar lies outside the client area";
    window.resize(eSize{300, 200});
    // resize() sets the outer size, cresize() the client's. The frame takes 508 - 500 = 8 of the
    // width, so 292 remains of 300.
    EXPECT_EQ(window.getClientRect().width(), 300 - (508 - 500));
}

TEST_F(ToolkitTest, UnhandledEventsAreAnsweredWithZero)
{
    eWindow window;
    EXPECT_EQ(window.event(eWidgetEvent(99)), 0);
    EXPECT_EQ(window.event(eWidgetEvent(eWidgetEvent::keyPressed, rcYellow)), 0);
}
