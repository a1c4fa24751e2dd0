/*
 * Keeps the keyboard in one table of topics, built on first use, and derives the rest from it. A
 * front end turns its key code into a name with characterKeyName(), controlKeyName() or
 * functionKeyName(), and keyboardKeyNamed() looks that name up in the table. keyHint() and
 * keyListLines() read the same table for the hint line and the key list, so a key added to a topic
 * can be pressed and, unless the topic sets its own keysText, is listed too.
 */
#include "keyboard.h"

#include <algorithm>
#include <cctype>

namespace boxhost {
namespace {

constexpr const char *hintSeparator = "  ";

// Fills keysText itself, since a letter, its function key and the colour name belong together. An
// entry with letter x, function key 1 and name "colour" adds "x F1 colour", and three spaces part
// it from the entry before.
KeyTopic colouredKeys()
{
    KeyTopic topic;
    std::string letters;
    for (const RemoteKey &entry : remoteKeys()) {
        // An entry without a letter gets no key at all, even if it has a function key.
        if (!entry.letter)
            continue;
        const std::string letter(1, entry.letter);
        letters += (letters.empty() ? "" : " ") + letter;
        topic.keysText += (topic.keysText.empty() ? "" : "   ") + letter;
        topic.keys.push_back({letter, KeyAction::remote, entry.key});
        if (entry.functionKey) {
            topic.keysText += " " + functionKeyName(entry.functionKey);
            topic.keys.push_back(
                {functionKeyName(entry.functionKey), KeyAction::remote, entry.key});
        }
        topic.keysText += std::string(" ") + entry.name;
    }
    topic.hint = letters + ": colours";
    topic.hintRank = 3;
    return topic;
}

// A group such as "arrows" is named only once.
std::string joinKeyNames(const std::vector<KeyboardKey> &keys)
{
    std::vector<std::string> names;
    for (const KeyboardKey &key : keys) {
        const std::string name = key.groupName ? key.groupName : key.name;
        // The linear search keeps the names in order of first appearance, so the six focus keys
        // become "arrows, Tab, Shift-Tab".
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string keysText;
    for (const auto &name : names)
        keysText += (keysText.empty() ? "" : ", ") + name;
    return keysText;
}

std::vector<KeyTopic> makeTopics()
{
    using A = KeyAction;
    std::vector<KeyTopic> topics = {
        colouredKeys(),
        {"",
         "ok (Space toggles a check box)",
         "Enter: ok",
         4,
         {{"Enter", A::remote, rcOk}, {"Space", A::remote, rcOk}}},
        {"",
         "move the focus",
         "arrows: move",
         5,
         {{"Up", A::remote, rcUp, "arrows"},
          {"Down", A::remote, rcDown, "arrows"},
          {"Left", A::remote, rcLeft, "arrows"},
          {"Right", A::remote, rcRight, "arrows"},
          {"Tab", A::remote, rcDown},
          {"Shift-Tab", A::remote, rcUp}}},
        {"",
         "write the screen as boxhost-N.png",
         "s: snapshot",
         6,
         {{"s", A::snapshot}, {"Print", A::snapshot}}},
        {"", "list the keys", "?: keys", 2, {{"?", A::keyList}}},
        {"", "redraw the screen", "", 0, {{"Ctrl-L", A::redraw}}},
        {"",
         "quit (exit status 0)",
         "Esc: quit",
         1,
         {{"Esc", A::leave}, {"q", A::leave}, {"Ctrl-Q", A::leave}, {"Ctrl-W", A::leave}}},
        {"", "quit (exit status 130)", "", 0, {{"Ctrl-C", A::interrupt}}},
    };
    // The coloured keys arrive with their text set and keep it. The other topics get theirs from
    // their key names.
    for (KeyTopic &topic : topics)
        if (topic.keysText.empty())
            topic.keysText = joinKeyNames(topic.keys);
    return topics;
}

} // namespace

const std::vector<KeyTopic> &keyTopics()
{
    // The table is built once and never changed, so the pointers that keyboardKeyNamed() returns
    // stay valid.
    static const std::vector<KeyTopic> topics = makeTopics();
    return topics;
}

const KeyboardKey *keyboardKeyNamed(const std::string &name)
{
    // The comparison is exact: "q" is found and "Q" is not, which is why characterKeyName() lowers
    // the case first.
    for (const KeyTopic &topic : keyTopics())
        for (const KeyboardKey &key : topic.keys)
            if (key.name == name)
                return &key;
    return nullptr;
}

std::string characterKeyName(int character)
{
    if (character == ' ')
        return "Space";
    // This also keeps negative and non-ASCII values away from std::tolower(). Space has already
    // returned by now.
    if (character <= ' ' || character >= 127)
        return "";
    return std::string(1, static_cast<char>(std::tolower(character)));
}

std::string controlKeyName(int letter)
{
    // The range is tested first because std::isalpha() is undefined for most values outside
    // unsigned char.
    if (letter <= 0 || letter >= 127 || !std::isalpha(letter))
        return "";
    return std::string("Ctrl-") + static_cast<char>(std::toupper(letter));
}

std::string functionKeyName(int number)
{
    return number > 0 ? "F" + std::to_string(number) : "";
}

std::string keyHint(const std::function<bool(const std::string &)> &fits)
{
    std::vector<int> ranks;
    for (const KeyTopic &topic : keyTopics())
        if (!topic.hint.empty())
            ranks.push_back(topic.hintRank);
    std::sort(ranks.begin(), ranks.end());
    // With one entry per rank, each pass of the loop below drops at least one more hint. "s:
    // snapshot" (6) goes first, then "arrows: move" (5).
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    std::string hint;
    // Drop the least important hint until the line fits.
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank) {
        hint.clear();
        for (const KeyTopic &topic : keyTopics())
            if (!topic.hint.empty() && topic.hintRank <= *rank)
                hint += (hint.empty() ? "" : hintSeparator) + topic.hint;
        // If no line is accepted, the loop runs out and leaves the hint of rank 1, "Esc: quit", as
        // the result.
        if (fits(hint))
            break;
    }
    return hint;
}

std::vector<std::string> keyListLines(bool tabbed)
{
    std::size_t widest = 0;
    // A topic without a description has no second column, so its long text must not push the
    // others to the right.
    for (const KeyTopic &topic : keyTopics())
        if (!topic.description.empty())
            widest = std::max(widest, topic.keysText.size());
    std::vector<std::string> lines;
    for (const KeyTopic &topic : keyTopics()) {
        std::string line = topic.keysText;
        // The padding is at least three spaces, as widest covers each line that gets here. With a
        // widest text of 22 characters, "Enter, Space" (12) gets 13 spaces.
        if (!topic.description.empty())
            line += (tabbed ? std::string("\t") : std::string(widest + 3 - line.size(), ' ')) +
                    topic.description;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> keyListPanel(bool tabbed)
{
    std::vector<std::string> panel = {"The keyboard is the remote:", ""};
    for (auto &line : keyListLines(tabbed))
        panel.push_back(line);
    panel.insert(panel.end(), {"", "Any key closes this list."});
    return panel;
}

} // namespace boxhost
