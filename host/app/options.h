// The command line of boxhost: which plugin to load, the steps that drive its window, how long a
// wait may take and which directory, if any, is laid over /var. Owns nothing but copies of the
// arguments.
#pragma once

#include <string>
#include <vector>

#include "result.h"

namespace boxhost {

struct options {
    std::string plugin;             // the library's path, as given
    std::string varDir;             // laid over /var; empty: /var stays as it is
    std::string timeoutText = "10"; // as given, so that an inner boxhost gets the same value
    int timeoutMs = 10000;          // each wait and the final wait for the window to close
    std::vector<std::string> steps; // in order, as given (parsed by step::parse)
    std::string lang;               // the captions' language (useLanguage); empty: message ids
    int repeat = 1;                 // how many times plugin_exec runs, each time with all steps
    bool window = false;            // --window: show the screen in a desktop window
    bool help = false;              // --help: print the usage and do nothing else
    bool version = false;           // --version: print the version and do nothing else
};

// Reads argv (argv[0] is the program), or says in one line why the command line is unusable;
// options.steps are not checked here.
result<options> parseOptions(int argc, const char *const *argv);

// The text --help prints, with the key list's lines (keyListLines()) after the options and
// stepsPart (step::usage()) after them. The command line itself needs nothing of the toolkit,
// which the steps' key names and the keys come from.
std::string usageText(const std::string &stepsPart, const std::vector<std::string> &keyLines);

} // namespace boxhost
