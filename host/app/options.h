/*
 * Carries the parsed command line to the code that runs the plugin; the initial values are what
 * holds when an option is not given.
 */
#pragma once

#include <string>
#include <vector>

#include "result.h"
#include "step.h"

namespace boxhost {

struct Options {
    std::string plugin;
    std::string varDir;
    std::string lang;
    std::vector<Step> steps;
    int timeoutMs = 10000;
    int repeat = 1;
    bool killLeftovers = false;
    bool window = false;
    bool help = false;
    bool version = false;
};

// Also reads the files of --steps.
Result<Options> parseOptions(int argc, const char *const *argv);

std::string usageText();

} // namespace boxhost
