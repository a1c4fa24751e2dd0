// The remote's rules: focus order, arrow keys, "ok", coloured shortcuts and the status bar.
#include <vector>

#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "estatusbar.h"
#include "keys.h"
#include "toolkitfixture.h"

namespace {

// Creation order is label, first, second, check box, status bar, and the tests count on it: the
// arrows walk that order and the first button starts with the focus.
class FocusTest : public ToolkitTest {
protected:
    FocusTest()
    {
        m_label = new eLabel(&m_window);
        m_first = button("first", "red");
        m_second = button("second", "");
        m_check = new eCheckbox(&m_window, 0, 1);
        m_check->setHelpText("help check");
        m_bar = new eStatusBar(&m_window);
    }

    eButton *button(const char *name, const char *shortcut)
    {
        auto *b = new eButton(&m_window);
        b->setText(name);
        b->setHelpText(eString("help ") + name);
        b->setShortcut(shortcut);
        // Logs each selection in m_selected, so a test can check both which button was chosen and
        // how often. The check box is not logged here.
        b->signalSelected().connect([this, b] { m_selected.push_back(b); });
        return b;
    }

    // Gives 1 when something took the key and 0 when nothing did, which the tests check.
    int press(eKey key) { return boxhost::pressKey(key); }

    eWindow m_window;
    eLabel *m_label;
    eButton *m_first;
    eButton *m_second;
    eCheckbox *m_check;
    eStatusBar *m_bar;
    std::vector<eButton *> m_selected;
};

} // namespace

TEST_F(FocusTest, ArrowsCycleThroughShownFocusTakersInCreationOrder)
{
    // Each row starts from the widget the row before it reached, so rows cannot be reordered
    // alone. Down and Right step forwards, Up and Left backwards; the label and the status bar are
    // passed over.
    struct {
        eKey key;
        eWidget *expected;
    } const moves[] = {
        {rcDown, m_second}, {rcRight, m_check}, {rcDown, m_first}, // wraps forwards
        {rcUp, m_check},    {rcLeft, m_second}, {rcUp, m_first},   // and backwards
        {rcUp, m_check},
    };
    runModal(m_window, [&] {
        EXPECT_EQ(m_window.getFocus(), m_first) << "the first focus taker starts with the focus";
        for (const auto &move : moves) {
            EXPECT_EQ(press(move.key), 1);
            EXPECT_EQ(m_window.getFocus(), move.expected) << boxhost::keyName(move.key);
        }
        m_window.accept();
    });
    EXPECT_FALSE(m_label->hasFocus());
}

TEST_F(FocusTest, HiddenWidgetsAreSkippedAndHandTheirFocusOn)
{
    // Hidden before the loop starts, so the starting focus must already go to the second button.
    m_first->hide();
    runModal(m_window, [&] {
        EXPECT_EQ(m_window.getFocus(), m_second);
        press(rcDown);
        EXPECT_EQ(m_window.getFocus(), m_check);
        // After the check box the search wraps to the first button, which is hidden, and so ends
        // at the second.
        m_check->hide();
        EXPECT_EQ(m_window.getFocus(), m_second) << "the next candidate, wrapping around";
        m_second->hide();
        // With no shown focus taker left, the focus is null, the status bar is emptied and keys go
        // unanswered.
        EXPECT_EQ(m_window.getFocus(), nullptr);
        EXPECT_EQ(m_bar->getText(), "");
        EXPECT_EQ(press(rcDown), 0);
        EXPECT_EQ(press(rcOk), 0);
        // A widget that appears while nothing has the focus takes it.
        m_first->show();
        EXPECT_EQ(m_window.getFocus(), m_first);
        m_window.accept();
    });
}

TEST_F(FocusTest, StatusBarShowsTheFocusedHelpText)
{
    runModal(m_window, [&] {
        EXPECT_EQ(m_bar->getText(), "help first");
        press(rcDown);
        EXPECT_EQ(m_bar->getText(), "help second");
        m_second->setHelpText("changed");
        EXPECT_EQ(m_bar->getText(), "changed");
        m_first->setHelpText("not focused");
        EXPECT_EQ(m_bar->getText(), "changed");
        m_window.accept();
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
    runModal(m_window, [&] {
        // The loop of this second window is not running, so this also shows that a focus change
        // reaches the window's bar without one.
        other.setFocus(otherButton);
        EXPECT_EQ(otherBar->getText(), "help other");
        EXPECT_EQ(m_bar->getText(), "help first");
        other.setFocus(nullptr);
        EXPECT_EQ(otherBar->getText(), "");
        m_window.accept();
    });
}

TEST_F(FocusTest, ASelectionSlotOfACheckBoxSeesItsNewState)
{
    // A slot that ran before the state changed would record {0, 1} instead of {1, 0}.
    std::vector<int> seen;
    m_check->signalSelected().connect([&] { seen.push_back(m_check->isChecked()); });
    m_check->activate();
    m_check->activate();
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST_F(FocusTest, OkSelectsTheFocusedButtonAndTogglesACheckBox)
{
    int toggles = 0;
    m_check->signalChecked().connect([&](int) { ++toggles; });
    runModal(m_window, [&] {
        EXPECT_EQ(press(rcOk), 1);
        // Two steps lead from the first button past the second to the check box.
        press(rcDown);
        press(rcDown);
        EXPECT_EQ(press(rcOk), 1);
        EXPECT_EQ(m_check->isChecked(), 1);
        press(rcOk);
        EXPECT_EQ(m_check->isChecked(), 0);
        m_window.accept();
    });
    EXPECT_EQ(m_selected, std::vector<eButton *>{m_first});
    EXPECT_EQ(toggles, 2);
}

TEST_F(FocusTest, ShortcutsActivateShownWidgetsOnly)
{
    runModal(m_window, [&] {
        press(rcDown); // the shortcut does not depend on the focus
        EXPECT_EQ(press(rcRed), 1);
        m_first->hide();
        EXPECT_EQ(press(rcRed), 0);
        EXPECT_EQ(press(rcBlue), 0) << "no widget has this key";
        m_window.accept();
    });
    // One entry: the red key pressed while the second button had the focus. The press after hide()
    // added none.
    EXPECT_EQ(m_selected, std::vector<eButton *>{m_first});
}

TEST_F(FocusTest, DeletedWidgetsLeaveTheTreeAndTheFocus)
{
    runModal(m_window, [&] {
        // m_first dangles from here on and must not be used. Of the five children made by the
        // fixture, four remain.
        delete m_first;
        EXPECT_EQ(m_window.getFocus(), m_second);
        EXPECT_EQ(m_window.getChildren().size(), 4u);
        m_window.accept();
    });
}
