// Starts the running executable once more with a fresh, empty temporary directory laid over /var,
// for programs (the test processes, the bench) whose every run must find a /var of its own. Owns
// that directory for the run and removes it afterwards.
#pragma once

#include <string>

namespace boxhost {

// Runs this executable again with argv[1..argc) in the sandbox, its environment setting marker
// to the directory over /var (so the inner run knows it is inside), and waits. The directory is
// made in the temporary directory as dirPrefix-XXXXXX. The inner exit status, or 1 after a line
// on standard error, led by who, saying why the run could not be set up.
int runAgainInFreshVar(int argc, char **argv, const std::string &marker,
                       const std::string &dirPrefix, const std::string &who);

} // namespace boxhost
