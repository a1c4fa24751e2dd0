/*
 * Starts a program with an environment built here, waits for it through glibmm and turns its wait
 * status into a plain number. runCommand adds one rule to runProgram: any status but 0, so also
 * the -1 of a signal, becomes an exception that carries the program's standard error.
 */
#include "runcommand.h"

#include <glibmm/error.h>
#include <glibmm/miscutils.h>
#include <glibmm/spawn.h>

#include <stdexcept>
#include <sys/wait.h>

namespace box {

namespace {

std::string commandLine(const std::vector<std::string> &argv)
{
    std::string line;
    for (const auto &arg : argv)
        line += (line.empty() ? "" : " ") + arg;
    return line;
}

} // namespace

CommandOutcome runProgram(const std::vector<std::string> &argv,
                          const std::vector<std::string> &setEnv)
{
    // Tools print translated labels in other locales, and the tests read those labels.
    std::vector<std::string> overrides = setEnv;
    overrides.push_back("LC_ALL=C");
    std::vector<std::string> env;
    for (const auto &name : Glib::listenv()) {
        bool replaced = false;
        // The equals sign is part of the comparison: an entry PATH=/x replaces PATH but not
        // PATH_INFO. Leaving the replaced names out keeps the caller's value from standing beside
        // the override appended below.
        for (const auto &entry : overrides)
            replaced = replaced || entry.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            env.push_back(name + "=" + Glib::getenv(name));
    }
    env.insert(env.end(), overrides.begin(), overrides.end());

    CommandOutcome outcome;
    int status = 0;
    try {
        // SEARCH_PATH looks argv[0] up in the caller's PATH, not in one that setEnv supplies.
        Glib::spawn_sync("", argv, env, Glib::SpawnFlags::SEARCH_PATH, {}, &outcome.out,
                         &outcome.err, &status);
    } catch (const Glib::Error &e) {
        throw std::runtime_error(commandLine(argv) + ": " + e.what());
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string runCommand(const std::vector<std::string> &argv, const std::vector<std::string> &setEnv)
{
    const auto outcome = runProgram(argv, setEnv);
    if (outcome.status != 0)
        throw std::runtime_error(commandLine(argv) + " failed (exit status " +
                                 std::to_string(outcome.status) + "): " + outcome.err);
    return outcome.out;
}

} // namespace box
