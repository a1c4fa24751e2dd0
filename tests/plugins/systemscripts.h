// The box's own scripts as the tests stand them in under the private /var: each logs the
// argument it was called with, one line per call, then does what the case asks of it.
#pragma once

#include <string>
#include <vector>

namespace plugintest {

// The link script that the connect and disconnect windows run.
extern const char *const linkScriptPath;
// The demand marker.
extern const char *const demandMarkerPath;

// Each script and log lives under varDir, the directory that the plugin sees as /var: the
// test's own /var, or a directory that boxhost mounts on /var for its run.

// Writes the link script: it logs "$1", then runs startBody for "start" and stopBody for "stop"
// (shell text, run by /bin/sh).
void writeLinkScript(const std::string &startBody, const std::string &stopBody = "",
                     const std::string &varDir = "/var");
// The arguments the link script was called with so far, in order.
std::vector<std::string> linkScriptCalls(const std::string &varDir = "/var");

// Writes the dial-on-demand script: it logs "$1", then runs body.
void writeDemandScript(const std::string &body = "", const std::string &varDir = "/var");
// The arguments the demand script was called with so far, in order.
std::vector<std::string> demandScriptCalls(const std::string &varDir = "/var");

// One case of a table of output chunks: the link script prints chunk in one piece, and the
// window's status text gains appended.
struct ChunkCase {
    const char *name;
    std::string chunk;
    std::string appended;
};

// A file under /var that a script can wait for: created by release().
struct Gate {
    std::string path;
    // Shell text that waits for the gate, at most boundSeconds, so a test cannot hang on it.
    std::string waitText(int boundSeconds = 10) const;
    void release() const;
};

} // namespace plugintest
