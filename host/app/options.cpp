/*
 * Turns the command line into an Options, or into a reason for refusing it, and builds the --help
 * text. Both work from optionTable, where an entry couples a spelling with a setter of one shared
 * signature: parseArguments finds the entry, settles its value and calls the setter. Checks that
 * span several arguments wait until the loop is over, so the order on the command line does not
 * matter to them. parseOptions then adds the hint about --help to whatever reason comes back.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "argumenttext.h"
#include "keyboard.h"

namespace boxhost {
namespace {

// A day in milliseconds still fits an int.
constexpr double longestTimeout = 86400.0;
// The refusal text in setRepeat is built from this constant, so the two cannot disagree.
constexpr int mostRounds = 1000000;

Result<> setTimeout(Options &options, const std::string &text)
{
    double seconds = 0;
    const char *end = text.data() + text.size();
    // from_chars ignores the locale, so "0.5" always means the same.
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // The test on stop refuses trailing text, as in "5s". Written as !(seconds > 0), the lower
    // limit also refuses "nan", which from_chars accepts and which compares false with everything;
    // "inf" fails the upper limit.
    if (error != std::errc() || stop != end || !(seconds > 0) || seconds > longestTimeout)
        return failed("--timeout wants a number of seconds above 0 and at most 86400, not \"" +
                      text + "\"");
    // 0.0004 seconds rounds to 0 ms and is lifted to 1, so an accepted limit never turns into 0.
    options.timeoutMs = std::max(1, static_cast<int>(std::lround(seconds * 1000)));
    return {};
}

Result<> setRepeat(Options &options, const std::string &text)
{
    const auto rounds = parseInteger(text, 1, mostRounds);
    if (!rounds)
        return failed("--repeat wants a whole number from 1 to " + std::to_string(mostRounds) +
                      ", not \"" + text + "\"");
    options.repeat = *rounds;
    return {};
}

Result<> addStep(Options &options, const std::string &text)
{
    options.steps.push_back(TRY(Step::parse(text)));
    return {};
}

Result<> addStepFile(Options &options, const std::string &path)
{
    // The file is parsed completely before its first step is added. Its steps land where --steps
    // stands among the options: one --step before it and one after it stay before and after the
    // file's steps.
    const std::vector<Step> steps = TRY(Step::parseFile(path));
    options.steps.insert(options.steps.end(), steps.begin(), steps.end());
    return {};
}

// With the member as a template argument, each instance is a plain function that fits
// OptionEntry::apply. An option given twice keeps the last text.
template <std::string Options::*member> Result<> setText(Options &options, const std::string &text)
{
    options.*member = text;
    return {};
}

// The unnamed value only makes the signature fit; parseArguments passes an empty string for a
// flag.
template <bool Options::*member> Result<> setFlag(Options &options, const std::string &)
{
    options.*member = true;
    return {};
}

struct OptionEntry {
    const char *name;
    // Empty if there is none. That cannot match by accident, because a name that parseArguments
    // looks up starts with a dash.
    const char *alias;
    const char *placeholder; // Is empty if the option takes no value.
    Result<> (*apply)(Options &options, const std::string &value);
    const char *help;
};

// The order of the rows is the order in --help, and an empty placeholder is what makes an option a
// flag.
const OptionEntry optionTable[] = {
    {"--var", "", "DIR", setText<&Options::varDir>, "bind-mount DIR on /var for this run"},
    {"--step", "", "STEP", addStep, "add a step (repeatable)"},
    {"--steps", "", "FILE", addStepFile,
     "add the steps in FILE (- is standard input), one per line;\n"
     "blank lines and lines that start with # are skipped"},
    {"--timeout", "", "SECONDS", setTimeout,
     "time limit for loading the plugin, for each step, and for\n"
     "the window to open and to close (default 10)"},
    {"--lang", "", "LL", setText<&Options::lang>, "show the captions in language LL (de, fr)"},
    {"--repeat", "", "N", setRepeat, "call the plugin N times, each time with all the steps"},
    {"--kill-leftovers", "", "", setFlag<&Options::killLeftovers>,
     "before exiting, kill everything that the plugin started,\n"
     "daemons too"},
    {"--window", "", "", setFlag<&Options::window>, "show the screen in a desktop window"},
    {"--help", "-h", "", setFlag<&Options::help>, "print this text"},
    {"--version", "", "", setFlag<&Options::version>, "print the version"},
};

// Matches whole names only, so an abbreviation such as --rep is unknown and gives null.
const OptionEntry *findOption(const std::string &name)
{
    for (const OptionEntry &entry : optionTable)
        if (name == entry.name || name == entry.alias)
            return &entry;
    return nullptr;
}

Result<> setPlugin(Options &options, const std::vector<std::string> &positional)
{
    if (positional.empty())
        return failed("no plugin given");
    if (positional.size() > 1)
        return failed("one plugin only, but also got \"" + positional[1] + "\"");
    options.plugin = positional.front();
    return {};
}

Result<Options> parseArguments(int argc, const char *const *argv)
{
    Options options;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" counts as positional, and after "--" so does everything else, which allows a
        // plugin whose name starts with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first equals sign splits: --var=/a=b gives the name --var and the value /a=b.
        // Without one, find returns npos and substr takes the whole argument.
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionEntry *entry = findOption(name);
        if (!entry)
            return failed("unknown option " + name);
        const bool takesValue = *entry->placeholder != '\0';
        if (!takesValue && equals != std::string::npos)
            return failed(name + " takes no value");
        // The next argument is taken as it stands, even if it looks like an option: --var --window
        // names a directory "--window".
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (takesValue && i + 1 < argc)
            value = argv[++i];
        // Catches both "--var=" and a --var that ends the command line.
        if (takesValue && value.empty())
            return failed(name + " needs a value");
        // Setters run in command line order, and the first failure ends parsing. A --steps file
        // that cannot be read is therefore reported even when --help follows it.
        TRY(entry->apply(options, value));
    }
    // These two need no plugin, so they return before the checks that would demand one.
    if (options.help || options.version)
        return options;
    if (options.window && !options.steps.empty())
        return failed("--window is for a viewer and steps are for a headless run: give either");
    TRY(setPlugin(options, positional));
    return options;
}

const char *const usageHead = R"(Usage: boxhost [OPTION]... PLUGIN

Runs a set-top box plugin on this machine. With steps, boxhost runs headless
and presses the remote's keys itself. Without steps, it shows the box's screen
in the terminal or in a desktop window, and the keyboard is the remote.

Always give --var. Without it, the plugin and its scripts act on this machine's
own /var. With it, they can still reach the rest of the machine.

)";

// The raw string opens with a line feed, which leaves a blank line after the list of keys.
const char *const usageTail = R"(
Output:
  With steps, standard output carries only the dumps. What the scripts print
  outside the window goes to standard error. While the terminal shows the
  screen, it goes to $XDG_STATE_HOME/boxhost/boxhost.log (by default below
  ~/.local/state).

Exit status:
  0      the plugin returned 0 and every step passed
  1      the plugin returned another value, or ended the process itself
  2      bad usage, or the plugin, --var or the front end could not be set up
  3      a step failed, timed out or never ran, or loading timed out
  128+N  signal N ended the run: 130 Ctrl-C, 143 SIGTERM, 139 a segfault,
         129 a hang-up (also of the terminal or the display), 141 the reader
         of standard output went away

Examples:
  boxhost --var /tmp/box gprs_connect.so
  boxhost --var /tmp/box --step 'wait-hidden abort' --step dump \
      --step 'press green' gprs_connect.so
)";

} // namespace

Result<Options> parseOptions(int argc, const char *const *argv)
{
    auto options = parseArguments(argc, argv);
    if (!options)
        return failed(options.reason() + " (see boxhost --help)");
    return options;
}

std::string usageText()
{
    std::string text = std::string(usageHead) + "Options:\n";
    for (const OptionEntry &entry : optionTable) {
        // Gives "-h, --help" for an option with an alias and "--var DIR" for one with a value; the
        // space appears only before a placeholder.
        std::string head = *entry.alias ? std::string(entry.alias) + ", " : std::string();
        head += std::string(entry.name) + (*entry.placeholder ? " " : "") + entry.placeholder;
        text += usageLine(head, entry.help);
    }
    text += "\n" + Step::usage() + "\nKeys:\n";
    for (const auto &line : keyListLines())
        text += "  " + line + "\n";
    return text + usageTail;
}

} // namespace boxhost
