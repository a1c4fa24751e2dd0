// The one key table: each key name means one thing, and the hint line keeps the keys that matter
// most in whatever room it has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "keyboard.h"

namespace {

TEST(KeyTable, EachKeyNameHasOneMeaning)
{
    std::set<std::string> names;
    for (const boxhost::KeyTopic &topic : boxhost::keyTopics())
        for (const boxhost::KeyboardKey &key : topic.keys)
            EXPECT_TRUE(names.insert(key.name).second) << key.name << " twice";
}

struct HintCase {
    std::size_t columns;
    const char *hint;
};

TEST(KeyTable, TheHintLineGivesUpTheLeastImportantKeysFirst)
{
    const HintCase cases[] = {
        {80, "r g y b: colours  Enter: ok  arrows: move  s: snapshot  ?: keys  Esc: quit"},
        {64, "r g y b: colours  Enter: ok  arrows: move  ?: keys  Esc: quit"},
        {50, "r g y b: colours  Enter: ok  ?: keys  Esc: quit"},
        {40, "r g y b: colours  ?: keys  Esc: quit"},
        {20, "?: keys  Esc: quit"},
        {5, "Esc: quit"}, // the way out, should even it not fit
    };
    for (const HintCase &c : cases)
        EXPECT_EQ(
            boxhost::keyHint([&c](const std::string &hint) { return hint.size() <= c.columns; }),
            c.hint)
            << c.columns << " columns";
}

} // namespace
