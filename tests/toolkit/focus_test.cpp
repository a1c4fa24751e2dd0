// The remote's rules: focus order, arrow keys, "ok", coloured shortcuts and the status bar.
#include <vector>

#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "estatusbar.h"
#include "keys.h"
#include "toolkitfixture.h"

namespace {

class FocusTest : public ToolkitTest {
protected:
    FocusTest()
    {
        label = new eLabel(&window);
        first = button("first", "red");
        second = button("second", "");
        check = new eCheckbox(&window, 0, 1);
        check->setHelpText("help check");
        bar = new eStatusBar(&window);
    }

    eButton *button(const char *name, const char *shortcut)
    {
        auto *b = new eButton(&window);
        b->setText(name);
        b->setHelpText(eString("help ") + name);
        b->setShortcut(shortcut);
        b->signalSelected().connect([this, b] { selected.push_back(b); });
        return b;
    }

    int press(eKey key) { return boxhost::pressKey(key); }

    eWindow window;
    eLabel *label;
    eButton *first;
    eButton *second;
    eCheckbox *check;
    eStatusBar *bar;
    std::vector<eButton *> selected;
};

} // namespace

TEST_F(FocusTest, ArrowsCycleThroughShownFocusTakersInCreationOrder)
{
    struct {
        eKey key;
        eWidget *expected;
    } const moves[] = {
        {rcDown, second}, {rcRight, check}, {rcDown, first}, // wraps forwards
        {rcUp, check},    {rcLeft, second}, {rcUp, first},   // and backwards
        {rcUp, check},
    };
    runModal(window, [&] {
        EXPECT_EQ(window.getFocus(), first) << "the first focus taker starts with the focus";
        for (const auto &move : moves) {
            EXPECT_EQ(press(move.key), 1);
            EXPECT_EQ(window.getFocus(), move.expected) << boxhost::keyName(move.key);
        }
        window.accept();
    });
    EXPECT_FALSE(label->hasFocus());
}

TEST_F(FocusTest, HiddenWidgetsAreSkippedAndHandTheirFocusOn)
{
    first->hide();
    runModal(window, [&] {
        EXPECT_EQ(window.getFocus(), second);
        press(rcDown);
        EXPECT_EQ(window.getFocus(), check);
        check->hide();
        EXPECT_EQ(window.getFocus(), second) << "the next candidate, wrapping around";
        second->hide();
        EXPECT_EQ(window.getFocus(), nullptr);
        EXPECT_EQ(bar->getText(), "");
        EXPECT_EQ(press(rcDown), 0);
        EXPECT_EQ(press(rcOk), 0);
        // A widget that appears while nothing has the focus takes it.
        first->show();
        EXPECT_EQ(window.getFocus(), first);
        window.accept();
    });
}

TEST_F(FocusTest, StatusBarShowsTheFocusedHelpText)
{
    runModal(window, [&] {
        EXPECT_EQ(bar->getText(), "help first");
        press(rcDown);
        EXPECT_EQ(bar->getText(), "help second");
        second->setHelpText("changed");
        EXPECT_EQ(bar->getText(), "changed");
        first->setHelpText("not focused");
        EXPECT_EQ(bar->getText(), "changed");
        window.accept();
    });
}

TEST_F(FocusTest, StatusBarFollowsTheFocusOfItsOwnWindowOnly)
{
    eWindow other;
    auto *otherButton = new eButton(&other);
    otherButton->setHelpText("help other");
    auto *otherBar = new eStatusBar(&other);
    auto *gone = new eStatusBar(&other);
    delete gone; // a deleted bar follows nothing any more
    runModal(window, [&] {
        other.setFocus(otherButton);
        EXPECT_EQ(otherBar->getText(), "help other");
        EXPECT_EQ(bar->getText(), "help first");
        other.setFocus(nullptr);
        EXPECT_EQ(otherBar->getText(), "");
        window.accept();
    });
}

TEST_F(FocusTest, ASelectionSlotOfACheckBoxSeesItsNewState)
{
    std::vector<int> seen;
    check->signalSelected().connect([&] { seen.push_back(check->isChecked()); });
    check->activate();
    check->activate();
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(FocusTest, OkSelectsTheFocusedButtonAndTogglesACheckBox)
{
    int toggles = 0;
    check->signalChecked().connect([&](int) { ++toggles; });
    runModal(window, [&] {
        EXPECT_EQ(press(rcOk), 1);
        press(rcDown);
        press(rcDown);
        EXPECT_EQ(press(rcOk), 1);
        EXPECT_EQ(check->isChecked(), 1);
        press(rcOk);
        EXPECT_EQ(check->isChecked(), 0);
        window.accept();
    });
    EXPECT_EQ(selected, std::vector<eButton *>{first});
    EXPECT_EQ(toggles, 2);
}

TEST_F(FocusTest, ShortcutsActivateShownWidgetsOnly)
{
    runModal(window, [&] {
        press(rcDown); // the shortcut does not depend on the focus
        EXPECT_EQ(press(rcRed), 1);
        first->hide();
        EXPECT_EQ(press(rcRed), 0);
        EXPECT_EQ(press(rcBlue), 0) << "no widget has this key";
        window.accept();
    });
    EXPECT_EQ(selected, std::vector<eButton *>{first});
}

TEST_F(FocusTest, DeletedWidgetsLeaveTheTreeAndTheFocus)
{
    runModal(window, [&] {
        delete first;
        EXPECT_EQ(window.getFocus(), second);
        EXPECT_EQ(window.getChildren().size(), 4u);
        window.accept();
    });
}
