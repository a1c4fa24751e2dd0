// Runs a program with a directory laid over /var, through bubblewrap, and waits for it. The rest
// of the file system, the process tree and the terminal stay shared: no process namespace and no
// kill when the sandbox ends, so what the program starts may outlive it.
#pragma once

#include <string>
#include <vector>

namespace boxhost {

class sandbox {
public:
    // What became of a run.
    struct outcome {
        bool ran = false;  // the program ran inside; status is its exit status
        int status = 0;    // exit code, or 128 + signal number when it was killed
        std::string error; // when !ran: one line saying why the sandbox could not be set up
    };

    // varDir may be relative; it is made absolute when the sandbox is set up. With
    // endWithCaller the program is killed when the calling process dies (what it started is not).
    // With signalsToProgram, SIGINT, SIGTERM and SIGHUP, sent to the caller or to its whole job,
    // reach the program alone (bubblewrap ignores them), which must then set its own handling of
    // them at once: it starts with them ignored.
    explicit sandbox(std::string varDir, bool endWithCaller = false, bool signalsToProgram = false);

    // Runs argv (argv[0] a path, not looked up) inside, in the current directory, with the
    // environment plus extraEnv ("NAME=value" each), standard streams shared. Waits for it.
    outcome run(const std::vector<std::string> &argv,
                const std::vector<std::string> &extraEnv = {}) const;

    // The running executable's own path, to start it again inside.
    static std::string executablePath();

private:
    std::string varDir;
    bool endWithCaller;
    bool signalsToProgram;
};

} // namespace boxhost
