// Where the benchmarks find what they run, and the scripts they stand in for the box's own. The
// benchmark process runs with a private directory over /var, so the scripts go to their real
// paths.
#pragma once

#include <string>

namespace bench {

struct benchPaths {
    std::string boxhost;   // the boxhost program
    std::string pluginDir; // the built plugins
    std::string idleTimer; // a bare main loop with a 1 s timer
    std::string peakRun;   // runs a program and reports its peak memory
    std::string lazyLoad;  // loads what a run needs with dlopen(), nothing else
    std::string toolkit;   // boxhost's toolkit library
    std::string program;   // boxhost's program library
    std::string lineStamp; // answers each line it reads with one stamped with the clock

    std::string plugin(const std::string &name) const { return pluginDir + "/" + name + ".so"; }
};

// The link script the connect and disconnect windows run.
extern const char *const linkScript;

// Writes an executable script at path (parents created); throws std::runtime_error on failure.
void writeScript(const std::string &path, const std::string &body);
// Writes a plain file at path (parents created); throws std::runtime_error on failure.
void writeFile(const std::string &path, const std::string &contents);

} // namespace bench
