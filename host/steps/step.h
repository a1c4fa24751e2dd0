// One step of a headless run: a key press, a wait for the widget tree to reach a state, a pause,
// a dump of the tree, a picture of the screen, or (for in-process tests) a callable that acts on
// or looks at the window. The kinds a command line can name stand in one table, from which the
// parser, its error texts and the usage text are made.
// A step owns its argument and its callable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "result.h"

class eWidget;

namespace boxhost {

class step {
public:
    enum class kind {
        press,
        waitText,
        waitShown,
        waitHidden,
        sleep,
        dump,
        snapshot,
        action,
        condition
    };
    // What the argument of a step kind is, which says how it is read.
    enum class argument { none, key, milliseconds, file, text };
    // A kind as the command line names it.
    struct kindEntry {
        kind what;
        const char *name;        // "wait-text"
        argument takes;          // how the text after the name is read
        const char *placeholder; // the argument in the usage text: "TEXT"; "" for none
        const char *meaning;     // the rest of its line in the usage text
    };
    using actionFn = std::function<void(eWidget &window)>;
    using conditionFn = std::function<bool(eWidget &window)>;

    // The name of the snapshot step, which boxhost's start looks for (a picture must not land
    // below a --var directory) before any step is read.
    static constexpr const char *snapshotName = "snapshot";
    // The kinds a command line can name, in the order the usage text lists them.
    static const std::vector<kindEntry> &namedKinds();
    // The steps' part of --help: a line for each named kind, and how TEXT is written.
    static std::string usage();

    // Reads a step as given on the command line ("press ok", "wait-text a\nb", ...), or says in
    // one line why it is not a step.
    static result<step> parse(const std::string &text);
    // A step that calls fn with the driven window once; description names it in messages.
    static step act(std::string description, actionFn fn);
    // A wait that holds once fn answers true for the driven window. fn is asked again whenever
    // the tree changes and also every few milliseconds, since it may look beyond the tree.
    static step until(std::string description, conditionFn fn);

    kind what() const { return stepKind; }
    // The step as written (or the callable's description), for messages.
    const std::string &describe() const { return description; }
    // For press: the eKey value.
    int key() const { return keyValue; }
    // For sleep: the pause in milliseconds.
    int sleepMs() const { return pauseMs; }
    // For the three text waits: the text, with \n and \\ already replaced. For snapshot: the
    // picture's file, as given.
    const std::string &text() const { return argumentText; }

    // For waits: whether the step's condition holds now for window's tree.
    bool holds(eWidget &window) const;
    // For action steps: runs the callable.
    void run(eWidget &window) const;

private:
    step(kind what, std::string describedAs) : stepKind(what), description(std::move(describedAs))
    {}
    // Reads rest, the text after the name (given: there was a blank after the name), as entry's
    // argument into this step, or says why it does not fit.
    result<> readArgument(const kindEntry &entry, const std::string &rest, bool given);

    kind stepKind;
    std::string description;
    std::string argumentText;
    int keyValue = 0;
    int pauseMs = 0;
    actionFn action;
    conditionFn condition;
};

} // namespace boxhost
