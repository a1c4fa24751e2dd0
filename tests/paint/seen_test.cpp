// What a person would check on the pictures of the real windows, in their fixture states: the
// title can be read, a hidden button leaves its place as bare as the window around it, and a
// checked box looks unlike an unchecked one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ewidget.h"
#include "fixturebox.h"
#include "picturepainter.h"
#include "pixels.h"
#include "screenlayout.h"
#include "testsupport.h"

namespace {

using boxhost::PicturePainter;
using Picture = Cairo::RefPtr<Cairo::ImageSurface>;
using painttest::pixel;

// Built on first use and then shared by all tests in the program; it is const, so they can't
// change its settings for one another.
const PicturePainter &painter()
{
    static const PicturePainter instance;
    return instance;
}

// Where widget lies on the screen, shown or not.
eRect onScreen(const eWidget &widget)
{
    // Positions are relative to the parent's client area, so each ancestor adds its own position
    // and its client offset. With a window at (100, 100) whose client area starts at (4, 32), a
    // button at (10, 270) comes to (114, 402). Nothing is clipped and visibility isn't asked, so
    // the place of a hidden button can be found too.
    int x = widget.getPosition().x, y = widget.getPosition().y;
    for (const eWidget *p = widget.getParent(); p; p = p->getParent()) {
        x += p->getPosition().x + p->getClientRect().left();
        y += p->getPosition().y + p->getClientRect().top();
    }
    return eRect(ePoint{x, y}, widget.getSize());
}

// Looks at direct children, hidden ones included, and returns the first whose text matches
// exactly. Throws instead of returning null, so callers use the result unchecked.
eWidget *childWithText(const eWidget &window, const std::string &text)
{
    for (eWidget *child : window.getChildren())
        if (child->getText() == text)
            return child;
    throw std::runtime_error("no widget says \"" + text + "\"");
}

// A point of window's client area, at (x, y) in it.
ePoint inClient(const eWidget &window, int x, int y)
{
    const eRect r = onScreen(window);
    return ePoint{r.left() + window.getClientRect().left() + x,
                  r.top() + window.getClientRect().top() + y};
}

// A failed ASSERT leaves this function but not the test that called it, so the caller's own checks
// still run and need values that fail when no look took place.
void expectComplete(const testsupport::RunResult &run)
{
    ASSERT_TRUE(run.loaded) << run.loadError;
    EXPECT_TRUE(run.complete) << run.problem;
}

struct TitleCase {
    std::string name; // the fixture
    std::string plugin;
    std::vector<std::string> toClose; // the steps that close the window once it was looked at
};

class TitleTest : public testing::TestWithParam<TitleCase> {};

// The look is a step that runs inside runPlugin, while the window is open. It writes its counts to
// locals captured by reference, and they are checked after the run has ended.
TEST_P(TitleTest, TheTitleBarHoldsReadableText)
{
    painttest::layFixture(GetParam().name);
    // Stays -1 if the look never runs or stops at its ASSERT; both checks at the end then fail,
    // whereas a 0 for strayPixels would pass.
    int letterPixels = -1, strayPixels = -1;
    std::vector<testsupport::StepItem> steps(
        {testsupport::act("look at the title", [&](eWidget &window) {
            // Uses the painter's own metrics, so that the line's origin and width describe where
            // the painter really puts the letters.
            const auto items = boxhost::ScreenLayout(painter().metrics()).layOut({&window});
            const auto &title = items.at(0);
            ASSERT_EQ(title.lines.size(), 1u);
            const Picture p = painter().paint(items);
            const auto &line = title.lines[0];
            const eRect text(line.origin, eSize{line.width, 24});
            letterPixels = 0;
            for (int y = text.top(); y < text.bottom(); ++y)
                for (int x = text.left(); x < text.right(); ++x)
                    letterPixels += painttest::brightness(pixel(p, x, y)) > 200;
            // Nothing as bright in the bar beyond the text.
            strayPixels = 0;
            const eRect &bar = title.titleBar;
            // The bar's top row, its last 4 columns and the 2 columns right after the text are
            // left out, so bright pixels there don't count as stray.
            for (int y = bar.top() + 1; y < bar.bottom(); ++y)
                for (int x = text.right() + 2; x < bar.right() - 4; ++x)
                    strayPixels += painttest::brightness(pixel(p, x, y)) > 200;
        })});
    steps.insert(steps.end(), GetParam().toClose.begin(), GetParam().toClose.end());
    const auto run = testsupport::runPlugin(testsupport::builtPlugin(GetParam().plugin), steps);
    expectComplete(run);
    EXPECT_GT(letterPixels, 150) << "the title's text region is empty";
    EXPECT_EQ(strayPixels, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TitleTest,
    testing::Values(TitleCase{"connect_connecting", "gprs_connect", {"press green"}},
                    // Close shows once the script has ended.
                    TitleCase{
                        "disconnect_ended", "gprs_disconnect", {"wait-shown close", "press green"}},
                    TitleCase{"demand_checked", "gprs_demand", {"press green"}}),
    testsupport::CaseName());

struct HiddenCase {
    std::string name; // the fixture
    std::string plugin;
    std::string button; // the text of the button that is hidden in one state, shown in the other
    std::vector<std::string> toFirst;  // the steps into the first state
    std::vector<std::string> toSecond; // and on into the second
    // Says which state comes first. The second look expects the opposite, so one case covers a
    // button that appears and one that goes away.
    bool hiddenFirst;
};

class HiddenButtonTest : public testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenButtonTest, LeavesItsAreaBackgroundColoured)
{
    const HiddenCase &c = GetParam();
    painttest::layFixture(c.name);
    int strayWhileHidden = -1, drawnWhileShown = -1, area = 0;
    // Makes the step for one state. The flag is captured by value because the step runs later,
    // inside runPlugin, when this call's parameter is gone; the counters are captured by reference
    // because they outlive the run.
    auto look = [&](bool hidden) {
        return testsupport::act(
            hidden ? "look while hidden" : "look while shown", [&, hidden](eWidget &window) {
                const eWidget *button = childWithText(window, c.button);
                // Checks that the plugin really is in the expected state. If not, the count stays
                // -1 and the test fails at the end as well.
                ASSERT_EQ(button->isShown(), !hidden);
                const Picture p = painter().paint({&window});
                // The background colour is sampled from the same picture, so the test needs no
                // fixed colour of its own.
                const ePoint ground = inClient(window, 300, 290); // nothing else of the window
                const eRect r = onScreen(*button);
                area = r.width() * r.height();
                (hidden ? strayWhileHidden : drawnWhileShown) =
                    painttest::pixelsOtherThan(p, r, pixel(p, ground.x, ground.y));
            });
    };
    std::vector<testsupport::StepItem> steps(c.toFirst.begin(), c.toFirst.end());
    steps.push_back(look(c.hiddenFirst));
    steps.insert(steps.end(), c.toSecond.begin(), c.toSecond.end());
    steps.push_back(look(!c.hiddenFirst));
    steps.push_back("press green");
    expectComplete(testsupport::runPlugin(testsupport::builtPlugin(c.plugin), steps));
    EXPECT_EQ(strayWhileHidden, 0) << "of the hidden " << c.button << " button's pixels";
    // More than half the area has to differ from the background: for a button of 125 x 40, over
    // 2500 of 5000 pixels. A thin outline or the caption alone would not do.
    EXPECT_GT(drawnWhileShown, area / 2) << "the shown " << c.button << " button";
}

INSTANTIATE_TEST_SUITE_P(Windows, HiddenButtonTest,
                         testing::Values(HiddenCase{"disconnect_running",
                                                    "gprs_disconnect",
                                                    "close",
                                                    {"wait-text waiting for pppd"},
                                                    {"wait-shown close"},
                                                    true},
                                         HiddenCase{"connect_aborted",
                                                    "gprs_connect",
                                                    "abort",
                                                    {"wait-text dialling"},
                                                    {"press red", "wait-hidden abort"},
                                                    false}),
                         testsupport::CaseName());

TEST(CheckBox, ACheckedBoxDiffersFromAnUncheckedOne)
{
    painttest::layFixture("demand_checked");
    std::vector<Picture> pictures;
    std::vector<bool> checked;
    eRect box;
    // The same step is used three times in the run, and each use appends to the vectors, so index
    // 0 is the first state, 1 the state after one ok and 2 after two.
    auto look = testsupport::act("look at the box", [&](eWidget &window) {
        for (const auto &item : boxhost::ScreenLayout(painter().metrics()).layOut({&window}))
            if (item.kind == boxhost::WidgetClass::checkbox) {
                box = item.checkMark;
                checked.push_back(item.checked);
            }
        pictures.push_back(painter().paint({&window}));
    });
    const auto run =
        testsupport::runPlugin(testsupport::builtPlugin("gprs_demand"),
                               {look, "press ok", look, "press ok", look, "press green"});
    expectComplete(run);
    ASSERT_EQ(pictures.size(), 3u);
    // The look adds one entry per check box it finds, so a match with three values also shows that
    // the window has a single check box.
    ASSERT_EQ(checked, (std::vector<bool>{true, false, true})) << "ok toggles the focused box";

    // pixel() checks no bounds, so the pictures have to be at least this large.
    const eRect screen(ePoint{0, 0}, eSize{720, 576});
    const int inBox = painttest::pixelsDiffering(pictures[0], pictures[1], box);
    EXPECT_GT(inBox, box.width() * box.height() / 4);
    // The box lies within the screen, so equal counts mean that no pixel outside it differs.
    EXPECT_EQ(painttest::pixelsDiffering(pictures[0], pictures[1], screen), inBox)
        << "nothing but the box changes";
    EXPECT_EQ(painttest::pixelsDiffering(pictures[0], pictures[2], screen), 0)
        << "checked again, it looks as before";
}

} // namespace
