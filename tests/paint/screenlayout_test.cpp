// The layout every painter draws from: where each widget lands on the screen, in which order,
// what is left out, and what text each one shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxwindowtest.h"
#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"
#include "fixedmetrics.h"
#include "screenlayout.h"

namespace {

using boxhost::ScreenItem;
using boxhost::ScreenLayout;
using boxhost::WidgetClass;

using painttest::ellipsis;

// An aggregate, so expected values can be written in braces as left, top, width, height. The right
// and bottom edges are not given: {104, 132, 500, 350} ends at x 604 and y 482.
struct RectIs {
    int left, top, width, height;
};

// The four checks are non-fatal, so one wrong rectangle reports all its wrong sides together, each
// tagged with what. Being a function, it also takes braced values whose commas would split a
// macro's arguments.
void expectRect(const eRect &r, RectIs expected, const char *what)
{
    EXPECT_EQ(r.left(), expected.left) << what;
    EXPECT_EQ(r.top(), expected.top) << what;
    EXPECT_EQ(r.width(), expected.width) << what;
    EXPECT_EQ(r.height(), expected.height) << what;
}

// Copies the strings out, so the result stays valid after the item, which callers often take from
// a temporary vector, is gone.
std::vector<std::string> texts(const ScreenItem &item)
{
    std::vector<std::string> out;
    for (const auto &line : item.lines)
        out.push_back(line.text);
    return out;
}

// Every test here lays out the single window m_window, with this title. The widgets are the
// window's children, made with the base fixture's helpers or directly with new.
class LayoutTest : public BoxWindowTest {
protected:
    LayoutTest() : BoxWindowTest("GPRS example.org") {}

    // Builds a new ScreenLayout for each call and returns a snapshot: after a widget changes, a
    // test has to call this again to see the effect.
    std::vector<ScreenItem> layOut() const { return ScreenLayout(m_metrics).layOut({&m_window}); }

    // The result refers into items, so the vector must outlive it. Passing layOut() directly is
    // fine as long as everything is read within the same full expression. A missing widget throws,
    // which fails the test at once instead of reading an item that isn't there.
    const ScreenItem &itemOf(const std::vector<ScreenItem> &items, const eWidget *widget) const
    {
        for (const auto &item : items)
            if (item.widget == widget)
                return item;
        throw std::runtime_error("no item for the widget");
    }

    // Each character measures 10 wide and each row 20 high, which lets the expected text positions
    // be worked out by hand: "abort" is 50 wide.
    painttest::FixedMetrics m_metrics{10, 20};
};

// The expected numbers chain together. The window lies at (100, 100) and its client area starts 4
// further right and 32 further down, at (104, 132). A child at (10, 10) therefore lands at (114,
// 142), and the button, 270 down in the client area, at y 402.
TEST_F(LayoutTest, WindowFrameAndChildrenLandInScreenPixels)
{
    auto *status = label(ePoint{10, 10}, eSize{480, 270}, "Status:\n");
    auto *abort = button(10, "abort", "red");
    auto *bar = statusBar();
    const auto items = layOut();

    const auto &w = itemOf(items, &m_window);
    EXPECT_EQ(w.kind, WidgetClass::window);
    expectRect(w.rect, {100, 100, 508, 386}, "window");
    expectRect(w.titleBar, {100, 100, 508, 32}, "title bar");
    expectRect(w.client, {104, 132, 500, 350}, "client area");
    // Fatal on a mismatch, because the next lines index lines[0] and would read past the end if
    // there were no text.
    ASSERT_EQ(texts(w), std::vector<std::string>{"GPRS example.org"});
    EXPECT_EQ(w.lines[0].origin.x, 104 + 12);
    EXPECT_EQ(w.lines[0].origin.y, 100 + (32 - 20) / 2) << "centred in the title bar";

    expectRect(itemOf(items, status).rect, {114, 142, 480, 270}, "label");
    const auto &a = itemOf(items, abort);
    expectRect(a.rect, {114, 402, 125, 40}, "button");
    // The mark sits 8 in from the button's left, 114 + 8 = 122, and halfway down its height, 402 +
    // (40 - 16) / 2 = 414.
    expectRect(a.keyMark, {122, 414, 16, 16}, "key mark, centred at the button's left");
    EXPECT_EQ(a.keyColour, "red");
    ASSERT_EQ(texts(a), std::vector<std::string>{"abort"});
    EXPECT_EQ(a.lines[0].width, 50);
    // The caption's room starts 6 after the mark, at 122 + 16 + 6 = 144, and ends 8 before the
    // button's right edge, at 239 - 8 = 231. That leaves 87, so the 50 wide caption starts at 144
    // + 18 = 162.
    EXPECT_EQ(a.lines[0].origin.x, 144 + (87 - 50) / 2) << "centred beside the key mark";
    expectRect(itemOf(items, bar).rect, {104, 452, 500, 30}, "status bar");
}

TEST_F(LayoutTest, ItemsComeInCreationOrderSoLaterOnesAreOnTop)
{
    auto *status = label(ePoint{10, 10}, eSize{480, 270}, "Status:\n"); // reaches into the buttons
    auto *abort = button(10, "abort", "red");
    auto *close = button(150, "close", "green");
    auto *bar = statusBar();
    // A child of the bar made before last, a child of the window. It tells the orders apart: a
    // widget's children must follow it directly, so inner comes before last, whereas going level
    // by level would put last first.
    auto *inner = new eLabel(bar, 0, 0, "eLabel");
    inner->resize(eSize{10, 10});
    auto *last = label(ePoint{300, 10}, eSize{100, 20}, "x");

    std::vector<const eWidget *> order;
    for (const auto &item : layOut())
        order.push_back(item.widget);
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments.
    EXPECT_EQ(order,
              (std::vector<const eWidget *>{&m_window, status, abort, close, bar, inner, last}));
}

TEST_F(LayoutTest, HiddenWidgetsAndWhatTheyHoldYieldNoItem)
{
    auto *abort = button(10, "abort", "red");
    auto *close = button(150, "close", "green");
    auto *bar = statusBar();
    // Never hidden itself; it must vanish because its parent does.
    auto *inBar = new eLabel(bar, 0, 0, "eLabel");
    inBar->resize(eSize{10, 10});
    abort->hide();
    bar->hide();

    std::vector<const eWidget *> order;
    for (const auto &item : layOut())
        order.push_back(item.widget);
    EXPECT_EQ(order, (std::vector<const eWidget *>{&m_window, close}));

    m_window.hide();
    EXPECT_TRUE(layOut().empty());
}

TEST_F(LayoutTest, WidgetsAreClippedToTheirParentsClientArea)
{
    // The client area spans x 104 to 604 and y 132 to 482. This label starts at (504, 432), so 100
    // x 50 of its 200 x 100 remains. The rect keeps the full size and the clip alone shrinks. The
    // other label starts at x 704, past the right edge.
    auto *spilling = label(ePoint{400, 300}, eSize{200, 100}, "x");
    auto *outside = label(ePoint{600, 10}, eSize{50, 20}, "y");
    const auto items = layOut();

    const auto &s = itemOf(items, spilling);
    expectRect(s.rect, {504, 432, 200, 100}, "label");
    expectRect(s.clip, {504, 432, 100, 50}, "the part inside the client area");
    for (const auto &item : items)
        EXPECT_NE(item.widget, outside) << "a widget wholly outside shows nothing";
}

TEST_F(LayoutTest, KindsFollowTheWidgetsClasses)
{
    // Its kind is expected to be button, so a class the layout doesn't know must be classed by the
    // known one it derives from, not fall back to a plain widget.
    struct Probe : eButton { // a class of the plugin's own, not known to the host
        explicit Probe(eWidget *parent) : eButton(parent) {}
    };
    struct {
        eWidget *widget;
        WidgetClass kind;
    } const cases[] = {
        {new eLabel(&m_window), WidgetClass::label},
        {new eButton(&m_window), WidgetClass::button},
        {new eCheckbox(&m_window), WidgetClass::checkbox},
        {new eStatusBar(&m_window), WidgetClass::statusBar},
        {new eWidget(&m_window), WidgetClass::widget},
        {new Probe(&m_window), WidgetClass::button},
    };
    for (const auto &c : cases)
        c.widget->resize(eSize{100, 30});
    const auto items = layOut();
    for (const auto &c : cases)
        EXPECT_EQ(itemOf(items, c.widget).kind, c.kind);
}

TEST_F(LayoutTest, FocusDecorationAndKeyAreTheWidgetsOwn)
{
    auto *abort = button(10, "abort", "red");
    // Built without the button() helper, which gives abort its key colour and decoration, so it
    // shows what a bare button has.
    auto *plain = new eButton(&m_window);
    plain->resize(eSize{125, 40});
    plain->setText("plain");
    m_window.setFocus(abort);

    auto items = layOut();
    EXPECT_TRUE(itemOf(items, abort).focused);
    EXPECT_TRUE(itemOf(items, abort).decorated);
    EXPECT_FALSE(itemOf(items, plain).focused);
    EXPECT_FALSE(itemOf(items, plain).decorated);
    EXPECT_TRUE(boxhost::isEmpty(itemOf(items, plain).keyMark)) << "no key, no key mark";

    m_window.setFocus(plain);
    // The earlier items are a snapshot from before the focus moved, so the window has to be laid
    // out again.
    items = layOut();
    EXPECT_FALSE(itemOf(items, abort).focused);
    EXPECT_TRUE(itemOf(items, plain).focused);
}

// The second constructor argument is the initial state and the fourth picks the side. Both boxes
// are 20 x 20, 8 in from their edge: at the left 114 + 8 = 122, at the right 114 + 250 - 8 - 20 =
// 336. Text starts 10 after a left box, at 152, or at 122 when the box is on the right.
TEST_F(LayoutTest, CheckBoxShowsItsStateAndPutsTheBoxOnItsSide)
{
    auto *before = new eCheckbox(&m_window, 1, 1, false, "eCheckBox");
    before->move(ePoint{10, 20});
    before->resize(eSize{250, 40});
    before->setText("Enable demand GPRS");
    auto *after = new eCheckbox(&m_window, 0, 1, true, "eCheckBox");
    after->move(ePoint{10, 80});
    after->resize(eSize{250, 40});
    after->setText("swapped");
    const auto items = layOut();

    const auto &b = itemOf(items, before);
    EXPECT_TRUE(b.checked);
    expectRect(b.checkMark, {122, 162, 20, 20}, "box at the left");
    EXPECT_EQ(b.lines.at(0).origin.x, 152) << "text after the box";
    EXPECT_EQ(b.lines.at(0).text, "Enable demand GPRS");

    const auto &a = itemOf(items, after);
    EXPECT_FALSE(a.checked);
    expectRect(a.checkMark, {336, 222, 20, 20}, "box at the right");
    EXPECT_EQ(a.lines.at(0).origin.x, 122);
}

// Nothing is set on the bar between the two layouts; its text has to be looked up from the focus
// each time.
TEST_F(LayoutTest, StatusBarShowsTheHelpOfTheFocusedWidget)
{
    auto *abort = button(10, "abort", "red");
    auto *close = button(150, "close", "green");
    auto *bar = statusBar();
    m_window.setFocus(close);
    EXPECT_EQ(texts(itemOf(layOut(), bar)), std::vector<std::string>{"help of close"});
    m_window.setFocus(abort);
    EXPECT_EQ(texts(itemOf(layOut(), bar)), std::vector<std::string>{"help of abort"});
}

// One text, the label flags it is shown with and the rows expected, from top to bottom. The name
// becomes part of the test's name, so it has to be unique and hold just letters, digits and
// underscores.
struct LabelCase {
    const char *name;
    std::string text;
    int flags;
    std::vector<std::string> shown;
};

class LabelTextTest : public LayoutTest, public testing::WithParamInterface<LabelCase> {};

// Every line ends in a line feed, the last one too. As a closing feed starts no row, numbered(1,
// 13) fills 13 rows, not 14.
std::string numbered(int from, int to)
{
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

std::vector<std::string> numberedLines(int from, int to)
{
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// The label of the connect window: 480 x 270, so 47 characters of 10 pixels and 13 lines of 20
// inside its padding.
TEST_P(LabelTextTest, ShowsWhatFits)
{
    // The padding is 4 at the sides and 2 above and below: 480 - 8 = 472 gives 47 characters, 270
    // - 4 = 266 gives 13 rows, and the first row starts at (114 + 4, 142 + 2).
    auto *l = label(ePoint{10, 10}, eSize{480, 270}, "", GetParam().flags);
    l->setText(GetParam().text);
    const auto items = layOut();
    const auto &item = itemOf(items, l);
    EXPECT_EQ(texts(item), GetParam().shown);
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        EXPECT_EQ(item.lines[i].origin.x, 118);
        EXPECT_EQ(item.lines[i].origin.y, 144 + 20 * static_cast<int>(i));
    }
}

// 63 characters, so too long for one row of 47. Cut, it keeps 46 characters and the ellipsis as
// the 47th. Wrapped, it breaks after 43, since the next word would bring the row to 51.
const std::string longLine = "pppd: local IP address 10.64.17.3 remote IP address 10.64.64.64";

INSTANTIATE_TEST_SUITE_P(
    Text, LabelTextTest,
    testing::Values(
        LabelCase{
            "closingLineFeedStartsNoLine", "Status:\nconnecting.", 0, {"Status:", "connecting."}},
        LabelCase{"linesOfTheTextStay", "Status:\n\nconnected\n", 0, {"Status:", "", "connected"}},
        LabelCase{"withoutWrapALongLineIsCut",
                  longLine,
                  0,
                  {"pppd: local IP address 10.64.17.3 remote IP ad" + ellipsis}},
        LabelCase{"wrapFlagWrapsAtBlanks",
                  longLine,
                  eLabel::flagWrap,
                  {"pppd: local IP address 10.64.17.3 remote IP", "address 10.64.64.64"}},
        LabelCase{"controlsShowVisibly", "\x1b[2Jgone?\r\n", 0, {"^[[2Jgone?"}},
        LabelCase{"allThatFitShowsWhole", numbered(1, 13), 0, numberedLines(1, 13)},
        LabelCase{"overfullShowsTheEndUnderAnEllipsis", numbered(1, 20), 0,
                  [] {
                      // Of 13 rows the ellipsis takes one, which leaves 12 for the newest lines, 9
                      // to 20.
                      auto lines = numberedLines(9, 20);
                      lines.insert(lines.begin(), ellipsis);
                      return lines;
                  }()},
        LabelCase{"wrappedLinesCountTowardsTheRoom", numbered(1, 12) + longLine, eLabel::flagWrap,
                  [] {
                      auto lines = numberedLines(3, 12);
                      lines.insert(lines.begin(), ellipsis);
                      lines.push_back("pppd: local IP address 10.64.17.3 remote IP");
                      lines.push_back("address 10.64.64.64");
                      return lines;
                  }()},
        LabelCase{"emptyTextShowsAnEmptyLine", "", 0, {""}}),
    [](const testing::TestParamInfo<LabelCase> &c) { return std::string(c.param.name); });

// The connect window's buttons lie over the label's last 10 pixels: 13 rows of 20 fit the label,
// but the 13th would be half hidden, so the rows end above the highest of what covers the foot.
struct CoverCase {
    const char *name;
    bool abortShown;
    bool closeShown;
    int rows; // lines shown, the first of them "…"
};

class CoveredLabelTest : public LayoutTest, public testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredLabelTest, TheNewestLineIsWholeAboveWhatCoversTheLabel)
{
    const CoverCase &c = GetParam();
    // Made before the buttons, so they are drawn over it; a cover has to come later in the order.
    auto *l = label(ePoint{10, 10}, eSize{480, 270}, numbered(1, 20));
    auto *abort = button(10, "abort", "red");
    auto *close = button(150, "close", "green");
    if (!c.abortShown)
        abort->hide();
    if (!c.closeShown)
        close->hide();
    const auto items = layOut();
    const auto &item = itemOf(items, l);
    auto expected = numberedLines(20 - c.rows + 2, 20);
    expected.insert(expected.begin(), ellipsis);
    EXPECT_EQ(texts(item), expected);
    // The buttons' top is at 402; without them the limit is the label's foot less its padding,
    // 410. Row 13 ends at 144 + 13 * 20 = 404, which fits the second limit but not the first.
    const int lowestCover = c.abortShown || c.closeShown ? 402 : 142 + 270 - 2;
    EXPECT_LE(item.lines.back().origin.y + 20, lowestCover) << "the newest line is whole";
}

INSTANTIATE_TEST_SUITE_P(Foot, CoveredLabelTest,
                         testing::Values(CoverCase{"bothButtons", true, true, 12},
                                         CoverCase{"closeAlone", false, true, 12},
                                         CoverCase{"noButton", false, false, 13}),
                         [](const testing::TestParamInfo<CoverCase> &c) {
                             return std::string(c.param.name);
                         });

TEST_F(LayoutTest, AnOlderSiblingOrOneBesideTheLabelCoversNothing)
{
    // Made before the label, the button is drawn under it; one beside it leaves its rows alone.
    auto *under = button(10, "abort", "red");
    // It ends at x 310 of the client area, left of the button at 350, and is made after the one at
    // 10 that it overlaps, so all 13 rows stay.
    auto *l = label(ePoint{10, 10}, eSize{300, 270}, numbered(1, 20));
    auto *beside = button(350, "close", "green");
    (void)under;
    (void)beside;
    EXPECT_EQ(itemOf(layOut(), l).lines.size(), 13u);
}

TEST_F(LayoutTest, CaptionsAreOneLine)
{
    // The line feed inside the caption turns into a blank rather than starting a second row.
    auto *b = button(10, "ab\ncd", "red");
    EXPECT_EQ(texts(itemOf(layOut(), b)), std::vector<std::string>{"ab cd"});
}

// The terminal and the picture measure differently but share every other rule: the parts of
// each widget lie at the same place whatever the measure.
TEST_F(LayoutTest, TheMeasureChangesOnlyTheText)
{
    label(ePoint{10, 10}, eSize{480, 270}, "Status:\n", eLabel::flagWrap);
    button(10, "abort", "red");
    auto *box = new eCheckbox(&m_window, 1, 1, false, "eCheckBox");
    box->resize(eSize{250, 40});
    statusBar();

    // The texts must match too, so they are short enough to fit under both measures; the text
    // positions are left uncompared as they may differ.
    const painttest::FixedMetrics cells(8, 16);
    const auto a = ScreenLayout(m_metrics).layOut({&m_window});
    const auto b = ScreenLayout(cells).layOut({&m_window});
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        expectRect(b[i].rect,
                   {a[i].rect.left(), a[i].rect.top(), a[i].rect.width(), a[i].rect.height()},
                   "rect");
        expectRect(
            b[i].keyMark,
            {a[i].keyMark.left(), a[i].keyMark.top(), a[i].keyMark.width(), a[i].keyMark.height()},
            "key mark");
        expectRect(b[i].checkMark,
                   {a[i].checkMark.left(), a[i].checkMark.top(), a[i].checkMark.width(),
                    a[i].checkMark.height()},
                   "check mark");
        EXPECT_EQ(texts(a[i]), texts(b[i]));
    }
}

// A label may hold far more text than shows; laying it out must cost what the rows shown cost,
// whatever lies above them: each text here takes no more measurements than its small kind.
struct HugeCase {
    const char *name;
    std::string small; // a screenful or so
    std::string huge;  // the same kind of text, a megabyte of it
};

// Adds whole pieces until bytes is reached, so the result may run over: 18 byte lines up to 1024
// give 57 of them, 1026 bytes. An empty piece would never end the loop.
std::string repeated(const std::string &piece, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

class HugeTextTest : public LayoutTest, public testing::WithParamInterface<HugeCase> {};

TEST_P(HugeTextTest, CostsWhatASmallTextOfItsKindCosts)
{
    for (int flags : {0, static_cast<int>(eLabel::flagWrap)}) {
        SCOPED_TRACE(flags ? "wrapped" : "cut");
        auto *l = label(ePoint{10, 10}, eSize{480, 270}, "", flags);
        l->setText(GetParam().small);
        // The counters add up over layouts, so they are cleared right before each one that is
        // measured.
        m_metrics.calls = 0;
        const auto smallLines = texts(itemOf(layOut(), l));
        const std::size_t smallCalls = m_metrics.calls;

        l->setText(GetParam().huge);
        m_metrics.calls = 0;
        m_metrics.longest = 0;
        const auto lines = texts(itemOf(layOut(), l));
        ASSERT_EQ(lines.size(), smallLines.size());
        EXPECT_EQ(lines.front(), smallLines.front());
        const std::string &text = GetParam().huge;
        // Wrapped rows break at different places in the two texts, so the last row is compared
        // with the end of its own text. A cut last row can end in an ellipsis, which is not in the
        // text, but its head is the same in both.
        if (flags)
            EXPECT_EQ(text.substr(text.size() - lines.back().size()), lines.back())
                << "the end of the text shows";
        else
            EXPECT_EQ(lines.back(), smallLines.back()) << "the head of the last line shows";
        // The slack allows for small differences between the texts, but not for work that grows
        // with them: the huge short-line text has over 58,000 lines.
        EXPECT_LE(m_metrics.calls, 2 * smallCalls + 4);
        EXPECT_LE(m_metrics.longest, 481u) << "no more than a line holds";
        // Takes the label out before the next pass, whose counts would otherwise include this huge
        // text as well.
        delete l;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Text, HugeTextTest,
    testing::Values(HugeCase{"shortLines", repeated("LCP: echo request\n", 1024) + "the end",
                             repeated("LCP: echo request\n", 1 << 20) + "the end"},
                    HugeCase{"oneLineOfWords", repeated("lcp echo ", 700) + "the end",
                             repeated("lcp echo ", 1 << 20) + "the end"},
                    HugeCase{"oneLineWithoutBlanks", std::string(1000, 'z'),
                             std::string(1 << 20, 'z')},
                    HugeCase{"linesUnderOneHugeLine",
                             repeated("LCP: echo request\n", 400) + std::string(1000, 'z'),
                             repeated("LCP: echo request\n", 1 << 20) + std::string(1000, 'z')}),
    [](const testing::TestParamInfo<HugeCase> &c) { return std::string(c.param.name); });

} // namespace
