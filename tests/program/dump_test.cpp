// The dump's shape, from a widget tree built here with the real toolkit.
#include <gtest/gtest.h>

#include "boxwindowtest.h"
#include "dump.h"
#include "ebutton.h"
#include "echeckbox.h"
#include "edecowidget.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"
#include "testsupport.h"
#include "widgetclass.h"

using testsupport::CaseName;

namespace {

// A window with one child of each kind that the dump treats differently: a text of two lines, a
// check box with the focus, a hidden button with a shortcut, and a status bar. The tests address
// them by creation order, 0 to 3, and one compares the whole list of classes, so a new child
// changes those expectations.
class DumpOfATree : public BoxWindowTest {
protected:
    DumpOfATree() : BoxWindowTest("title")
    {
        m_label = new eLabel(&m_window);
        m_label->move(ePoint{10, 20});
        m_label->resize(eSize{300, 40});
        m_label->setText("line one\nline two");
        // The second argument makes the box start checked, which the test of the states relies on
        // before it clears it.
        m_box = new eCheckbox(&m_window, 1);
        m_box->setHelpText("toggle it");
        m_button = new eButton(&m_window);
        m_button->setShortcut("red");
        m_button->hide();
        m_bar = new eStatusBar(&m_window);
        m_window.setFocus(m_box);
    }

    // Makes a new dump at each call, so a test can change a widget and call it again to see the
    // effect.
    nlohmann::json dumped() const { return nlohmann::json::parse(boxhost::dumpLine(m_window)); }

    eLabel *m_label;
    eCheckbox *m_box;
    eButton *m_button;
    eStatusBar *m_bar;
};

TEST_F(DumpOfATree, IsOneLineWithEveryWidgetInCreationOrder)
{
    const std::string line = boxhost::dumpLine(m_window);
    // The label's text holds a newline, so this holds only if the dump writes it as an escape. A
    // reader can then take one line as one dump.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto tree = nlohmann::json::parse(line);
    EXPECT_EQ(tree["class"], "eWindow");
    std::vector<std::string> classes;
    for (const auto &child : tree["children"])
        classes.push_back(child["class"]);
    EXPECT_EQ(classes, (std::vector<std::string>{"eLabel", "eCheckbox", "eButton", "eStatusBar"}));
}

TEST_F(DumpOfATree, CarriesTextsAndGeometry)
{
    const auto tree = dumped();
    // The window's size is its client area, not its outer size.
    EXPECT_EQ(tree["width"], 500);
    EXPECT_EQ(tree["height"], 350);
    EXPECT_EQ(tree["x"], 100);
    EXPECT_EQ(tree["y"], 100);
    EXPECT_EQ(tree["text"], "title");
    const auto &first = tree["children"][0];
    EXPECT_EQ(first["text"], "line one\nline two");
    // A child's position is relative to its parent: the window is at 100, 100, yet the label is
    // reported at the 10, 20 it was moved to.
    EXPECT_EQ(first["x"], 10);
    EXPECT_EQ(first["y"], 20);
    EXPECT_EQ(first["width"], 300);
    EXPECT_EQ(first["height"], 40);
    EXPECT_EQ(first["help"], "");
    EXPECT_EQ(first["shortcut"], "");
    EXPECT_EQ(tree["children"][2]["shortcut"], "red");
    // The status bar's text is the focused widget's help.
    EXPECT_EQ(tree["children"][3]["text"], "toggle it");
}

TEST_F(DumpOfATree, StatesAreBooleans)
{
    const auto tree = dumped();
    const auto &children = tree["children"];
    for (const auto &node : children) {
        // Checks the type apart from the value, so that 0 and 1 in place of false and true would
        // fail for every child.
        EXPECT_TRUE(node["shown"].is_boolean());
        EXPECT_TRUE(node["focused"].is_boolean());
    }
    EXPECT_EQ(children[0]["shown"], true);
    EXPECT_EQ(children[2]["shown"], false);
    EXPECT_EQ(children[1]["focused"], true);
    EXPECT_EQ(children[0]["focused"], false);
    EXPECT_EQ(children[1]["checked"], true);
    // Only a check box has a checked state.
    EXPECT_FALSE(children[0].contains("checked"));
    EXPECT_FALSE(children[2].contains("checked"));

    m_box->setCheck(0);
    EXPECT_EQ(dumped()["children"][1]["checked"], false);
}

// "shown" is the widget's own state and not whether it can be seen on the screen. Whoever reads a
// dump has to look at the parents too.
TEST_F(DumpOfATree, AHiddenParentLeavesItsChildrenShown)
{
    auto *inner = new eLabel(m_label);
    inner->setText("inner");
    m_label->hide();
    const auto tree = dumped();
    const auto &node = tree["children"][0];
    EXPECT_EQ(node["shown"], false);
    EXPECT_EQ(node["children"][0]["shown"], true);
}

struct Utf8Case {
    const char *name;
    // A std::string and not a C string, because the nulByte case has a zero byte inside; its
    // length of 3 is given explicitly for the same reason.
    std::string bytes;
    std::string shown;
};

class DumpText : public testing::TestWithParam<Utf8Case> {};

TEST_P(DumpText, IsUtf8WithInvalidBytesReplaced)
{
    eWindow window(0);
    auto *label = new eLabel(&window);
    label->setText(GetParam().bytes);
    // The parser throws on invalid UTF-8, so a byte that slipped through unreplaced would fail
    // here already.
    const auto tree = nlohmann::json::parse(boxhost::dumpLine(window));
    EXPECT_EQ(tree["children"][0]["text"], GetParam().shown);
}

// Some literals are split because a hex escape takes in every hex digit that follows, and b and e
// are such digits. One replacement character stands for each broken sequence, not for each byte:
// the two bytes left of a three-byte character give one, while fe and ff, which start nothing,
// give one each. In "\xc3(" the bracket cannot continue the sequence, so it is kept.
INSTANTIATE_TEST_SUITE_P(
    Boxhost, DumpText,
    testing::Values(Utf8Case{"valid",
                             "Gr\xc3\xb6\xc3\x9f"
                             "e",
                             "Gr\xc3\xb6\xc3\x9f"
                             "e"},
                    Utf8Case{"strayByte",
                             "a\xff"
                             "b",
                             "a\xef\xbf\xbd"
                             "b"},
                    Utf8Case{"twoStrayBytes", "\xfe\xff", "\xef\xbf\xbd\xef\xbf\xbd"},
                    Utf8Case{"cutSequence", "\xc3(", "\xef\xbf\xbd("},
                    Utf8Case{"cutAtTheEnd", "ok\xe2\x82", "ok\xef\xbf\xbd"},
                    Utf8Case{"nulByte", std::string("a\0b", 3), std::string("a\0b", 3)}),
    CaseName());

// A terminal acts on C1 controls as on ESC, and bidi controls reorder a line: the dump and the
// summary of a failed step show them as \u escapes, and leave other characters as they are.
TEST(DumpText, EscapesControlsThatATerminalOrABidiAlgorithmActsOn)
{
    // The last row holds characters that must stay as they are. Two of them are close to escaped
    // ranges: U+00A0 comes right after the C1 controls, which end at U+009F, and U+2026 shortly
    // before U+202A.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"\x1b[2J", "\"\\u001b[2J\""},
        {"\xc2\x9b"
         "2J",
         "\"\\u009b2J\""}, // CSI
        {"\xc2\x9d"
         "52;c;x\xc2\x9c",
         "\"\\u009d52;c;x\\u009c\""}, // OSC ... ST
        {"\xc2\x80\xc2\x9f", "\"\\u0080\\u009f\""},
        {"abc\xe2\x80\xaetxt.exe", "\"abc\\u202etxt.exe\""}, // right-to-left override
        {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8f\xd8\x9c",
         "\"\\u202a\\u2066\\u2069\\u200f\\u061c\""},
        {"\xc2\xa0\xc3\xa9\xe2\x80\xa6\xe2\x82\xac\xf0\x9f\x93\xb6",
         "\"\xc2\xa0\xc3\xa9\xe2\x80\xa6\xe2\x82\xac\xf0\x9f\x93\xb6\""},
    };
    for (const auto &c : cases) {
        eWindow window(0);
        auto *label = new eLabel(&window);
        label->setText(c.text);
        const std::string dumped = boxhost::dumpLine(window);
        // Looks in the raw line, since parsing would undo the escapes. The parsed value is then
        // compared with the original text, to show that escaping loses nothing.
        EXPECT_NE(dumped.find("\"text\":" + c.quoted), std::string::npos) << dumped;
        EXPECT_EQ(nlohmann::json::parse(dumped)["children"][0]["text"], c.text);
        const std::string summary = boxhost::summarizeWindow(window);
        EXPECT_NE(summary.find("eLabel " + c.quoted), std::string::npos) << summary;
    }
}

TEST(ClassOf, IsTheMostDerivedHostClass)
{
    eWindow window(0);
    // Stands for a window class that a plugin derives for itself: the dump must give the nearest
    // class of the host, eWindow.
    struct OwnWindow : eWindow {
        OwnWindow() : eWindow(0) {}
    } derived;
    // The eDecoWidget is given "eLabel" as an argument and must still be reported by its type.
    const std::vector<std::pair<eWidget *, std::string>> cases = {
        {&window, "eWindow"},
        {&derived, "eWindow"},
        {new eLabel(&window), "eLabel"},
        {new eButton(&window), "eButton"},
        {new eCheckbox(&window), "eCheckbox"},
        {new eStatusBar(&window), "eStatusBar"},
        {new eDecoWidget(&window, 0, "eLabel"), "eDecoWidget"},
        {new eWidget(&window), "eWidget"},
    };
    for (const auto &[widget, name] : cases)
        EXPECT_EQ(boxhost::className(boxhost::classOf(*widget)), name);
}

} // namespace
