/*
 * Turns a step's text into a step object and checks it against a widget tree. parse splits the
 * text at its first blank, checks the argument that the name calls for and fills the one field its
 * kind uses, while act and until wrap a function instead. holds looks at the tree as it is now and
 * returns at once, so repeating the look is up to the caller; run has an effect only on a step
 * that carries an action.
 */
#include "step.h"

#include <charconv>

#include "ewidget.h"
#include "keys.h"

namespace boxhost {
namespace {

// An hour: a longer pause is a typing mistake, not a test.
constexpr int longestSleepMs = 3600 * 1000;

// Both characters of a pair are consumed together, so an escaped backslash cannot begin another
// escape: two backslashes and an n give one backslash and the letter n, not a line break. Other
// pairs, and a lone backslash at the end, stay as written.
std::string unescape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether any widget of the tree rooted at widget, its own shown flag set, satisfies match.
template <typename Match> bool anyShown(const eWidget &widget, const Match &match)
{
    if (widget.isShown() && match(widget.getText()))
        return true;
    // Children are searched even below a hidden widget, so a shown child of a hidden parent still
    // counts.
    for (const eWidget *child : widget.getChildren())
        if (anyShown(*child, match))
            return true;
    return false;
}

} // namespace

std::optional<step> step::parse(const std::string &text, std::string &error)
{
    // Only the first blank separates: "wait-text a b" has the argument "a b", and a second blank
    // after the name belongs to the argument.
    const auto blank = text.find(' ');
    const std::string name = text.substr(0, blank);
    const bool hasArgument = blank != std::string::npos;
    const std::string rest = hasArgument ? text.substr(blank + 1) : std::string();

    auto needsArgument = [&](const char *what) {
        error = "step \"" + text + "\": " + name + " needs " + what;
        return std::nullopt;
    };

    if (name == "dump") {
        if (hasArgument) {
            error = "step \"" + text + "\": dump takes no argument";
            return std::nullopt;
        }
        return step(kind::dump, text);
    }
    if (name == "press") {
        if (!hasArgument)
            return needsArgument("a key");
        const eKey key = keyFromName(rest);
        if (key == rcNone) {
            error = "step \"" + text + "\": unknown key \"" + rest +
                    "\" (keys: red green yellow blue ok up down left right)";
            return std::nullopt;
        }
        step s(kind::press, text);
        s.keyValue = key;
        return s;
    }
    if (name == "sleep") {
        if (!hasArgument)
            return needsArgument("a number of milliseconds");
        int ms = -1;
        const char *end = rest.data() + rest.size();
        auto [at, ec] = std::from_chars(rest.data(), end, ms);
        // The check against end refuses trailing characters: "5s" parses as 5 but stops at the s.
        // A number too large for int fails through ec.
        if (ec != std::errc() || at != end || ms < 0 || ms > longestSleepMs) {
            error = "step \"" + text + "\": sleep wants milliseconds from 0 to " +
                    std::to_string(longestSleepMs);
            return std::nullopt;
        }
        step s(kind::sleep, text);
        s.pauseMs = ms;
        return s;
    }
    if (name == "snapshot") {
        // Testing rest also refuses "snapshot " with nothing after its blank.
        if (rest.empty())
            return needsArgument("a file to write the picture to");
        step s(kind::snapshot, text);
        s.argument = rest;
        return s;
    }
    const kind waits[] = {kind::waitText, kind::waitShown, kind::waitHidden};
    const char *waitNames[] = {"wait-text", "wait-shown", "wait-hidden"};
    for (int i = 0; i < 3; ++i) {
        if (name != waitNames[i])
            continue;
        if (!hasArgument)
            return needsArgument("a text");
        step s(waits[i], text);
        s.argument = unescape(rest);
        return s;
    }
    error = "unknown step \"" + text +
            "\" (steps: press, wait-text, wait-shown, wait-hidden, sleep, dump, snapshot)";
    return std::nullopt;
}

step step::act(std::string describedAs, actionFn fn)
{
    step s(kind::action, std::move(describedAs));
    s.action = std::move(fn);
    return s;
}

step step::until(std::string describedAs, conditionFn fn)
{
    step s(kind::condition, std::move(describedAs));
    s.condition = std::move(fn);
    return s;
}

bool step::holds(eWidget &window) const
{
    switch (stepKind) {
    case kind::waitText:
        return anyShown(window, [&](const eString &t) { return t.find(argument) != t.npos; });
    case kind::waitShown:
        return anyShown(window, [&](const eString &t) { return t == argument; });
    case kind::waitHidden:
        // Holds too when no widget has that text at all.
        return !anyShown(window, [&](const eString &t) { return t == argument; });
    case kind::condition:
        return condition && condition(window);
    // The remaining kinds have nothing to wait for here; a sleep's pause is not timed by this
    // method.
    default:
        return true;
    }
}

void step::run(eWidget &window) const
{
    if (action)
        action(window);
}

} // namespace boxhost
