#pragma once

#include <functional>
#include <string>
#include <vector>

#include "result.h"

class eWidget;

namespace boxhost {

// One step of a headless run, such as "press ok" or "wait-text connected".
class Step {
public:
    enum class Kind {
        press,
        waitText,
        waitShown,
        waitHidden,
        sleep,
        dump,
        snapshot,
        // Only tests that run a plugin in their own process can make these two.
        action,
        condition
    };
    using ActionFn = std::function<void(eWidget &window)>;
    using ConditionFn = std::function<bool(eWidget &window)>;

    static Result<Step> parse(const std::string &text);
    // Reads one step per line, and skips blank lines and # comments. "-" is standard input.
    static Result<std::vector<Step>> parseFile(const std::string &path);
    static Step act(std::string description, ActionFn fn);
    // fn is also polled, because it may look at things outside the widget tree.
    static Step until(std::string description, ConditionFn fn);
    // Returns the steps' part of --help.
    static std::string usage();

    Kind kind() const { return m_kind; }
    const std::string &description() const { return m_description; }
    // Is "FILE:LINE" for a step from a file, and otherwise empty.
    const std::string &location() const { return m_location; }
    int key() const { return m_key; }
    int sleepMs() const { return m_sleepMs; }
    // Is the unescaped text of a wait, or the file of a snapshot.
    const std::string &text() const { return m_text; }

    // Tells whether the step lasts until holds() is true.
    bool isWait() const;
    // Tells whether a wait is over.
    bool holds(eWidget &window) const;
    void runAction(eWidget &window) const { m_action(window); }

private:
    struct Syntax;
    static const std::vector<Syntax> &syntaxTable();

    Step(Kind kind, std::string description) : m_kind(kind), m_description(std::move(description))
    {}
    Result<> parseArgument(const Syntax &entry, const std::string &argument);

    Kind m_kind;
    std::string m_description;
    std::string m_location;
    std::string m_text;
    int m_key = 0;
    int m_sleepMs = 0;
    ActionFn m_action;
    ConditionFn m_condition;
};

} // namespace boxhost
