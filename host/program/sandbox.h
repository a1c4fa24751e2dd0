// Runs a program with a directory laid over /var, through bubblewrap, and waits for it. The rest
// of the file system, the process tree and the terminal stay shared: no process namespace and no
// kill when the sandbox ends, so what the program starts may outlive it. Waits on a main context
// of its own, with glib alone: the launcher runs it without loading the toolkit.
#pragma once

#include <string>
#include <vector>

#include "result.h"

namespace boxhost {

class sandbox {
public:
    // varDir may be relative; it is made absolute when the sandbox is set up. With
    // endWithCaller the program is killed when the calling process dies (what it started is not).
    // With signalsToProgram, SIGINT, SIGTERM and SIGHUP, sent to the caller or to its whole job,
    // reach the program alone (bubblewrap ignores them), which must then set its own handling of
    // them at once: it starts with them ignored.
    explicit sandbox(std::string varDir, bool endWithCaller = false, bool signalsToProgram = false);

    // Runs argv (argv[0] a path, not looked up) inside, in the current directory, with the
    // environment plus extraEnv ("NAME=value" each), standard streams shared. Waits for it and
    // gives its exit status (128 + the signal that killed it), or why the sandbox could not be
    // set up.
    result<int> run(const std::vector<std::string> &argv,
                    const std::vector<std::string> &extraEnv = {}) const;

private:
    // bubblewrap's command line for argv with dir over /var, in cwd.
    std::vector<std::string> command(const std::string &dir, const std::string &cwd,
                                     const std::vector<std::string> &argv) const;

    std::string varDir;
    bool endWithCaller;
    bool signalsToProgram;
};

} // namespace boxhost
