// Plugins are compiled against these classes and call their virtual operations by slot, so the
// slot of every operation is part of the binary interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ebutton.h"
#include "echeckbox.h"
#include "econsoleappcontainer.h"
#include "edecowidget.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"

namespace {

// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of
// its slot in the virtual table. ARM keeps that 1 in the adjustment instead.
template <typename F> long slotOf(F member)
{
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } raw;
    static_assert(sizeof(raw) == sizeof(member));
    std::memcpy(&raw, &member, sizeof(raw));
#if defined(__arm__) || defined(__aarch64__)
    raw.ptr += raw.adj & 1;
#endif
    EXPECT_EQ(raw.ptr % sizeof(void *), 1u) << "not a virtual member";
    return static_cast<long>((raw.ptr - 1) / sizeof(void *));
}

// The destructor takes slots 0 and 1 (complete and deleting); the rest follow in this order.
constexpr long firstFreeSlot = 15;

// A class that adds a virtual operation to Base shows where Base's table ends.
template <typename Base> struct Extended : Base {
    virtual void added() {}
};

} // namespace

TEST(VirtualTable, WidgetOperationsKeepTheirSlots)
{
    EXPECT_EQ(slotOf(&eWidget::willShow), 2);
    EXPECT_EQ(slotOf(&eWidget::willHide), 3);
    EXPECT_EQ(slotOf(&eWidget::setPalette), 4);
    EXPECT_EQ(slotOf(&eWidget::eventFilter), 5);
    EXPECT_EQ(slotOf(&eWidget::keyDown), 6);
    EXPECT_EQ(slotOf(&eWidget::keyUp), 7);
    EXPECT_EQ(slotOf(&eWidget::gotFocus), 8);
    EXPECT_EQ(slotOf(&eWidget::lostFocus), 9);
    EXPECT_EQ(slotOf(&eWidget::recalcClientRect), 10);
    EXPECT_EQ(slotOf(&eWidget::eventHandler), 11);
    EXPECT_EQ(slotOf(&eWidget::redrawWidget), 12);
    EXPECT_EQ(slotOf(&eWidget::eraseBackground), 13);
    EXPECT_EQ(slotOf(&eWidget::setProperty), 14);
}

TEST(VirtualTable, NoHostClassAddsOperations)
{
    EXPECT_EQ(slotOf(&Extended<eWidget>::added), firstFreeSlot);
    EXPECT_EQ(slotOf(&Extended<eWindow>::added), firstFreeSlot);
    EXPECT_EQ(slotOf(&Extended<eDecoWidget>::added), firstFreeSlot);
    EXPECT_EQ(slotOf(&Extended<eLabel>::added), firstFreeSlot);
    EXPECT_EQ(slotOf(&Extended<eButton>::added), firstFreeSlot);
    EXPECT_EQ(slotOf(&Extended<eCheckbox>::added), firstFreeSlot);
    EXPECT_EQ(slotOf(&Extended<eStatusBar>::added), firstFreeSlot);
}

TEST(VirtualTable, ProcessRunnerHasOnlyItsDestructor)
{
    EXPECT_EQ(slotOf(&Extended<eConsoleAppContainer>::added), 2);
}
