#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "argumenttext.h"

namespace boxhost {
namespace {

// A day: long enough for any real wait, short enough that milliseconds fit an int.
constexpr double longestTimeout = 86400.0;
// Far more rounds than any endurance run needs; a typo of many digits is refused, not obeyed.
constexpr int mostRounds = 1000000;

bool parseTimeout(const std::string &text, int &ms)
{
    double seconds = 0;
    const char *end = text.data() + text.size();
    // from_chars ignores the locale, so "0.5" means the same under every LC_NUMERIC.
    auto [at, ec] = std::from_chars(text.data(), end, seconds);
    if (ec != std::errc() || at != end || !(seconds > 0) || seconds > longestTimeout)
        return false;
    ms = std::max(1, static_cast<int>(std::lround(seconds * 1000)));
    return true;
}

// An option of the command line: its names, its value, its lines in --help and what it sets.
struct optionEntry {
    const char *name;        // "--timeout"
    const char *alias;       // "-h", or "" for none
    const char *placeholder; // the value in the usage text; "" for an option without one
    const char *help;        // its text in --help; a line feed starts another line
    // Takes value (empty for an option without one) into opts, or says why it is no value of
    // this option.
    result<> (*apply)(options &opts, const std::string &value);
};

const optionEntry optionTable[] = {
    {"--var", "", "DIR", "lay DIR over /var for boxhost and everything it starts",
     [](options &opts, const std::string &value) -> result<> {
         if (value.empty())
             return failed("--var needs a directory");
         opts.varDir = value;
         return {};
     }},
    {"--timeout", "", "SECONDS",
     "how long each wait, and the wait for the window to close\n"
     "after the last step, may take (default 10)",
     [](options &opts, const std::string &value) -> result<> {
         if (!parseTimeout(value, opts.timeoutMs))
             return failed("--timeout wants a number of seconds above 0 and at most 86400, not \"" +
                           value + "\"");
         opts.timeoutText = value;
         return {};
     }},
    {"--lang", "", "LL",
     "show the captions in language LL (de, fr, ...) from the\n"
     "build's catalogue; without it they are the message ids",
     [](options &opts, const std::string &value) -> result<> {
         if (value.empty())
             return failed("--lang needs a language code");
         opts.lang = value;
         return {};
     }},
    {"--repeat", "", "N",
     "call plugin_exec N times in this one process, one after\n"
     "the other, each window driven with all the steps",
     [](options &opts, const std::string &value) -> result<> {
         if (!readWholeNumber(value, 1, mostRounds, opts.repeat))
             return failed("--repeat wants a whole number from 1 to " + std::to_string(mostRounds) +
                           ", not \"" + value + "\"");
         return {};
     }},
    {"--step", "", "STEP", "a step (repeatable); without any, the terminal is used",
     [](options &opts, const std::string &value) -> result<> {
         opts.steps.push_back(value);
         return {};
     }},
    {"--window", "", "", "show the screen in a desktop window, not on the terminal",
     [](options &opts, const std::string &) -> result<> {
         opts.window = true;
         return {};
     }},
    {"--help", "-h", "", "print this text",
     [](options &opts, const std::string &) -> result<> {
         opts.help = true;
         return {};
     }},
    {"--version", "", "", "print the version of boxhost and of its plugins",
     [](options &opts, const std::string &) -> result<> {
         opts.version = true;
         return {};
     }},
};

const optionEntry *findOption(const std::string &name)
{
    for (const optionEntry &entry : optionTable)
        if (name == entry.name || name == entry.alias)
            return &entry;
    return nullptr;
}

// What holds for a whole command line once every argument has been read.
result<> complete(options &opts, const std::vector<std::string> &positional)
{
    if (opts.help || opts.version)
        return {};
    if (opts.window && !opts.steps.empty())
        return failed("--window shows the window to a viewer at the keyboard; steps drive it "
                      "without one: give either");
    if (positional.empty())
        return failed("no plugin given");
    if (positional.size() > 1)
        return failed("one plugin only, but also got \"" + positional[1] + "\"");
    opts.plugin = positional.front();
    return {};
}

// What --help says before the options, and after the steps.
const char *const usageHead =
    "Usage: boxhost [--var DIR] [--timeout SECONDS] [--lang LL] [--repeat N]\n"
    "               [--step STEP]... PLUGIN\n"
    "       boxhost --window [--var DIR] [--lang LL] [--repeat N] PLUGIN\n"
    "\n"
    "Loads PLUGIN (a shared library exporting plugin_exec), calls it once and drives\n"
    "its window with the steps, in order, as the remote control would.\n"
    "\n"
    "Without --var the plugin and the scripts it runs act on this machine's /var\n"
    "(/var/script/*.sh, /var/etc/.demandppp). With --var DIR they act on DIR instead,\n"
    "laid over /var for boxhost and everything it starts; the rest of the machine\n"
    "stays within the scripts' reach.\n"
    "\n"
    "Without --step, on a terminal, boxhost shows the box's screen there and the\n"
    "keyboard is the remote, with the keys listed below; a key that ends boxhost ends\n"
    "whatever the plugin started too, and s writes the screen in the current\n"
    "directory. 90 x 36 characters show the whole screen, 64 x 24 the window.\n"
    "While the screen is up, what boxhost and the processes it starts write to\n"
    "standard output and error goes to $XDG_STATE_HOME/boxhost/boxhost.log, that is\n"
    "~/.local/state/boxhost/boxhost.log when XDG_STATE_HOME is not set.\n"
    "\n"
    "With --window and without --step, the screen shows in a 720 x 576 window on\n"
    "the desktop instead, with the same keys; closing the window ends boxhost as Esc\n"
    "does. Without a display it exits with 2.\n"
    "\n";
const char *const usageTail =
    "With steps, standard output carries the dump lines alone; what the plugin's\n"
    "processes print (its stop and background scripts) goes to standard error.\n"
    "\n"
    "Exit status: 0 when plugin_exec returned 0 and every step held, 1 when it\n"
    "returned another value, 2 for bad usage, a plugin that cannot be loaded or a\n"
    "--var DIR that cannot or must not be laid over /var, 3 when a step timed out\n"
    "(also while the plugin kept boxhost waiting) or the window closed before all\n"
    "steps ran.\n"
    "With --repeat, 1 when any call returned another value; the first round\n"
    "that does not hold ends the run with 3.\n"
    "A run ended from outside ends what the plugin started, as closing the window\n"
    "would, says why on standard error and exits with 128 + the signal: 130 for\n"
    "SIGINT or Ctrl-C, 143 for SIGTERM, 129 for SIGHUP or a terminal that hung up,\n"
    "141 when the reader of standard output went away. A crash gives 128 + its\n"
    "signal (139 for SIGSEGV, 134 SIGABRT, 135 SIGBUS, 136 SIGFPE, 132 SIGILL), a\n"
    "fatal error of a library 133 (SIGTRAP); the line on standard error says\n"
    "whether the plugin or boxhost failed, and in what when that is known.\n"
    "\n"
    "Examples:\n"
    "  boxhost --var /tmp/box --step 'wait-text connected' --step 'press green' \\\n"
    "      build/dev/plugins/gprs_connect.so\n"
    "  boxhost --var /tmp/box build/dev/plugins/gprs_connect.so\n";

} // namespace

result<options> parseOptions(int argc, const char *const *argv)
{
    options opts;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --name VALUE or --name=VALUE
        const auto eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, eq);
        const optionEntry *entry = findOption(name);
        if (!entry)
            return failed("unknown option " + name);
        const bool takesValue = *entry->placeholder != '\0';
        if (eq != std::string::npos && !takesValue)
            return failed(name + " takes no value");
        if (eq == std::string::npos && takesValue && i + 1 >= argc)
            return failed(name + " needs a value");
        const std::string value = eq != std::string::npos ? arg.substr(eq + 1)
                                  : takesValue            ? argv[++i]
                                                          : "";
        TRY(entry->apply(opts, value));
    }
    TRY(complete(opts, positional));
    return opts;
}

std::string usageText(const std::string &stepsPart, const std::vector<std::string> &keyLines)
{
    std::string text = usageHead;
    text += "Options:\n";
    for (const optionEntry &entry : optionTable) {
        std::string head = *entry.alias ? std::string(entry.alias) + ", " : std::string();
        head += std::string(entry.name) + (*entry.placeholder ? " " : "") + entry.placeholder;
        text += usageLine(head, entry.help);
    }
    text += "\nKeys, on the terminal and in the window:\n";
    for (const auto &line : keyLines)
        text += "  " + line + "\n";
    return text + "\n" + stepsPart + usageTail;
}

} // namespace boxhost
