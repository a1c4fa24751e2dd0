/*
 * Turns lines of text into Step objects and tells, for steps that wait, whether their condition
 * holds in a widget tree. parseFile() passes each trimmed line to parse(), which looks up the name
 * in syntaxTable() and lets parseArgument() fill the field that the kind uses. act() and until()
 * build steps from callables and bypass the table. holds() looks once and never blocks, so its
 * caller has to ask again when the answer may have changed.
 */
#include "step.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "argumenttext.h"
#include "ewidget.h"
#include "keys.h"

namespace boxhost {
namespace {

// A sleep of more than an hour is a typing mistake.
constexpr int longestSleepMs = 3600 * 1000;

enum class ArgumentType { none, key, milliseconds, file, text };

// One pass from left to right, so an escaped backslash cannot begin another escape: a, backslash,
// backslash, n becomes a, backslash, n and not a line feed. A backslash before another character,
// or at the end, stays as it is.
std::string unescape(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape =
            text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\');
        if (escape)
            out += text[++i] == 'n' ? '\n' : '\\';
        else
            out += text[i];
    }
    return out;
}

std::string trim(const std::string &line)
{
    const char *const blanks = " \t\r";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // A character that is not blank exists here, so the second search succeeds too. For " ab "
    // first is 1 and the last is 2, which gives length 2.
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// Searches depth first, the widget before its children, and stops at the first match. Hidden
// widgets and their children are visited too, so matches has to test isShown() itself where that
// matters.
bool anyWidget(const eWidget &widget, const std::function<bool(const eWidget &)> &matches)
{
    const auto &children = widget.getChildren();
    return matches(widget) ||
           std::any_of(children.begin(), children.end(),
                       [&](const eWidget *child) { return anyWidget(*child, matches); });
}

} // namespace

// The parser, its error messages and --help are all made from this table.
struct Step::Syntax {
    Kind kind;
    std::string name;
    ArgumentType takes;
    std::string placeholder;
    std::string help;
};

// Built on the first call and then shared. Kind::action and Kind::condition have no entry, so no
// text can produce them.
const std::vector<Step::Syntax> &Step::syntaxTable()
{
    static const std::vector<Syntax> table = {
        {Kind::press, "press", ArgumentType::key, "KEY", "KEY: " + keyNames()},
        {Kind::waitText, "wait-text", ArgumentType::text, "TEXT",
         "wait until a shown widget's text contains TEXT"},
        {Kind::waitShown, "wait-shown", ArgumentType::text, "TEXT",
         "wait until the widget whose text is TEXT is shown"},
        {Kind::waitHidden, "wait-hidden", ArgumentType::text, "TEXT",
         "wait until the widget whose text is TEXT is hidden"},
        {Kind::sleep, "sleep", ArgumentType::milliseconds, "MS",
         "let the window run for MS milliseconds"},
        {Kind::dump, "dump", ArgumentType::none, "", "print the widget tree as one line of JSON"},
        {Kind::snapshot, "snapshot", ArgumentType::file, "FILE",
         "save the screen to FILE as a 720 x 576 PNG"},
    };
    return table;
}

std::string Step::usage()
{
    std::string text = "Steps:\n";
    // dump has an empty placeholder; trim() removes the blank that would follow its name.
    for (const Syntax &entry : syntaxTable())
        text += usageLine(trim(entry.name + " " + entry.placeholder), entry.help);
    return text + "\nIn TEXT, \\n stands for a line feed and \\\\ for a backslash.\n";
}

Result<Step> Step::parse(const std::string &text)
{
    // Only the first space splits, so "wait-text not connected" has the argument "not connected".
    // Without a space, find() gives npos and the whole text is the name.
    const auto blank = text.find(' ');
    const std::string name = text.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : text.substr(blank + 1);
    std::string names;
    for (const Syntax &entry : syntaxTable()) {
        // The list is complete only if no entry matched, which is the one case that uses it.
        names += (names.empty() ? "" : ", ") + entry.name;
        if (name != entry.name)
            continue;
        Step parsed(entry.kind, text);
        if (const auto read = parsed.parseArgument(entry, argument); !read)
            return failed("step \"" + text + "\": " + read.reason());
        return parsed;
    }
    return failed("unknown step \"" + text + "\" (steps: " + names + ")");
}

Result<std::vector<Step>> Step::parseFile(const std::string &path)
{
    const bool fromStdin = path == "-";
    const std::string name = fromStdin ? "standard input" : path;
    std::ifstream file;
    if (!fromStdin)
        file.open(path);
    std::istream &in = fromStdin ? std::cin : file;
    std::vector<Step> steps;
    std::string line;
    // Skipped lines are counted too, so the location agrees with the line number in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::string location = name + ":" + std::to_string(number);
        auto parsed = parse(line);
        if (!parsed)
            return failed(location + ": " + parsed.reason());
        // parse() sees only the text of the line, so the location is added here.
        parsed->m_location = location;
        steps.push_back(std::move(*parsed));
    }
    // getline() stops in the same way at the end and on an error; only eof() tells them apart. A
    // file that did not open also ends up here, as its first read fails without reaching the end.
    if (!in.eof())
        return failedWithErrno("cannot read " + name);
    if (steps.empty())
        return failed(name + " holds no steps");
    return steps;
}

Result<> Step::parseArgument(const Syntax &entry, const std::string &argument)
{
    switch (entry.takes) {
    case ArgumentType::none:
        if (!argument.empty())
            return failed(entry.name + " takes no argument");
        break;
    case ArgumentType::key:
        if (argument.empty())
            return failed(entry.name + " needs a key");
        m_key = keyFromName(argument);
        if (m_key == rcNone)
            return failed("unknown key \"" + argument + "\" (keys: " + keyNames() + ")");
        break;
    case ArgumentType::milliseconds:
        // -1 lies below the accepted range, so it can stand for an argument that gave no number.
        m_sleepMs = parseInteger(argument, 0, longestSleepMs).value_or(-1);
        if (m_sleepMs < 0)
            return failed(entry.name + " wants milliseconds from 0 to " +
                          std::to_string(longestSleepMs));
        break;
    case ArgumentType::file:
        if (argument.empty())
            return failed(entry.name + " needs a file to write the picture to");
        m_text = argument;
        break;
    case ArgumentType::text:
        if (argument.empty())
            return failed(entry.name + " needs a text");
        // Only texts are unescaped; a file name keeps its backslashes.
        m_text = unescape(argument);
        break;
    }
    return {};
}

Step Step::act(std::string description, ActionFn fn)
{
    Step made(Kind::action, std::move(description));
    made.m_action = std::move(fn);
    return made;
}

// holds() calls fn without checking it, so it must not be empty.
Step Step::until(std::string description, ConditionFn fn)
{
    Step made(Kind::condition, std::move(description));
    made.m_condition = std::move(fn);
    return made;
}

bool Step::isWait() const
{
    switch (m_kind) {
    case Kind::waitText:
    case Kind::waitShown:
    case Kind::waitHidden:
    case Kind::condition:
        return true;
    case Kind::press:
    case Kind::sleep:
    case Kind::dump:
    case Kind::snapshot:
    case Kind::action:
        break;
    }
    return false;
}

// wait-text accepts a part of the text, the other two need all of it: "Connect" is found in
// "Connected" by wait-text but not by wait-shown. Kinds that do not wait count as fulfilled.
bool Step::holds(eWidget &window) const
{
    const auto hasText = [this](const eWidget &widget) { return widget.getText() == m_text; };
    const auto isShown = [&](const eWidget &widget) { return widget.isShown() && hasText(widget); };
    switch (m_kind) {
    case Kind::waitText:
        return anyWidget(window, [this](const eWidget &widget) {
            return widget.isShown() && widget.getText().find(m_text) != eString::npos;
        });
    case Kind::waitShown:
        return anyWidget(window, isShown);
    // If several widgets have the text, the wait lasts until none of them is shown.
    case Kind::waitHidden:
        // The widget must exist, or a misspelt text would always pass.
        return anyWidget(window, hasText) && !anyWidget(window, isShown);
    case Kind::condition:
        return m_condition(window);
    case Kind::press:
    case Kind::sleep:
    case Kind::dump:
    case Kind::snapshot:
    case Kind::action:
        break;
    }
    return true;
}

} // namespace boxhost
