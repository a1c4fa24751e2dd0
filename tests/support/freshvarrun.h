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

// True only where /var is provably the private directory the environment variable marker names:
// the same directory (device and inode), which is not the machine's /var itself. Code that
// empties or fills /var must hold to this, so that a marker set by hand outside the sandbox can
// never turn it loose on the machine's /var.
bool privateVarInPlace(const std::string &marker);

// For the main() of a program that runs itself in a fresh /var: with marker unset, runs again
// in the sandbox and returns its status; with marker set but /var not private, says so on
// standard error (led by who) and returns 1; with /var private, returns -1: go on here.
int enterFreshVar(int argc, char **argv, const std::string &marker, const std::string &dirPrefix,
                  const std::string &who);

} // namespace boxhost
