#include "step.h"

#include "argumenttext.h"
#include "ewidget.h"
#include "keys.h"

namespace boxhost {
namespace {

// An hour: a longer pause is a typing mistake, not a test.
constexpr int longestSleepMs = 3600 * 1000;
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
    for (const eWidget *child : widget.getChildren())
        if (anyShown(*child, match))
            return true;
    return false;
}

} // namespace

const std::vector<step::kindEntry> &step::namedKinds()
{
    static const std::vector<kindEntry> kinds = {
        {kind::press, "press", argument::key, "KEY", "KEY: "},
        {kind::waitText, "wait-text", argument::text, "TEXT",
         "until a shown widget's text contains TEXT"},
        {kind::waitShown, "wait-shown", argument::text, "TEXT",
         "until a widget whose text is TEXT is shown"},
        {kind::waitHidden, "wait-hidden", argument::text, "TEXT",
         "until no widget whose text is TEXT is shown"},
        {kind::sleep, "sleep", argument::milliseconds, "MS",
         "let the loop run for MS milliseconds"},
        {kind::dump, "dump", argument::none, "",
         "write the widget tree to standard output as one JSON line"},
        {kind::snapshot, snapshotName, argument::file, "FILE",
         "write the screen as it is now to FILE, a 720 x 576 PNG"},
    };
    return kinds;
}

std::string step::usage()
{
    std::string text = "Steps (a name, one blank, then the argument):\n";
    for (const kindEntry &entry : namedKinds()) {
        const std::string head =
            std::string(entry.name) + (*entry.placeholder ? " " : "") + entry.placeholder;
        text += usageLine(head, entry.meaning +
                                    (entry.takes == argument::key ? keyNames() : std::string()));
    }
    return text + "In TEXT, \\n stands for a line feed and \\\\ for a backslash.\n";
}

result<step> step::parse(const std::string &text)
{
    const auto blank = text.find(' ');
    const std::string name = text.substr(0, blank);
    const bool given = blank != std::string::npos;
    const std::string rest = given ? text.substr(blank + 1) : std::string();
    for (const kindEntry &entry : namedKinds()) {
        if (name != entry.name)
            continue;
        step made(entry.what, text);
        if (auto read = made.readArgument(entry, rest, given); !read)
            return failed("step \"" + text + "\": " + read.reason());
        return made;
    }
    std::string names;
    for (const kindEntry &entry : namedKinds())
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return failed("unknown step \"" + text + "\" (steps: " + names + ")");
}

result<> step::readArgument(const kindEntry &entry, const std::string &rest, bool given)
{
    const std::string name = entry.name;
    switch (entry.takes) {
    case argument::none:
        if (given)
            return failed(name + " takes no argument");
        return {};
    case argument::key:
        if (!given)
            return failed(name + " needs a key");
        keyValue = keyFromName(rest);
        if (keyValue == rcNone)
            return failed("unknown key \"" + rest + "\" (keys: " + keyNames() + ")");
        return {};
    case argument::milliseconds:
        if (!given)
            return failed(name + " needs a number of milliseconds");
        if (!readWholeNumber(rest, 0, longestSleepMs, pauseMs))
            return failed(name + " wants milliseconds from 0 to " + std::to_string(longestSleepMs));
        return {};
    case argument::file:
        if (rest.empty())
            return failed(name + " needs a file to write the picture to");
        argumentText = rest;
        return {};
    case argument::text:
        // With an empty text wait-text holds at once (every text contains it), wait-hidden all
        // but always, and wait-shown never: no widget that shows is looked for by an empty text.
        if (!given || rest.empty())
            return failed(name + " needs a text");
        argumentText = unescape(rest);
        return {};
    }
    return failed(name + " takes an argument of no known kind");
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
        return anyShown(window, [&](const eString &t) { return t.find(argumentText) != t.npos; });
    case kind::waitShown:
        return anyShown(window, [&](const eString &t) { return t == argumentText; });
    case kind::waitHidden:
        return !anyShown(window, [&](const eString &t) { return t == argumentText; });
    case kind::condition:
        return condition && condition(window);
    case kind::press:
    case kind::sleep:
    case kind::dump:
    case kind::snapshot:
    case kind::action:
        return true;
    }
    return true;
}

void step::run(eWidget &window) const
{
    if (action)
        action(window);
}

} // namespace boxhost
