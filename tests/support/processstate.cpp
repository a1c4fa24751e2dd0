#include "processstate.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

extern char **environ;

namespace testsupport {
namespace {

const void *handlerOf(const struct sigaction &action)
{
    return (action.sa_flags & SA_SIGINFO) ? reinterpret_cast<const void *>(action.sa_sigaction)
                                          : reinterpret_cast<const void *>(action.sa_handler);
}

// Whether two dispositions handle the signal alike. The C library marks what it sets with its
// own return trampoline (a flag the kernel reports), and flags mean nothing without a handler.
bool alike(const struct sigaction &a, const struct sigaction &b)
{
    constexpr int libraryOwnFlag = 0x04000000;
    if (handlerOf(a) != handlerOf(b))
        return false;
    const bool plain =
        !(a.sa_flags & SA_SIGINFO) && (a.sa_handler == SIG_DFL || a.sa_handler == SIG_IGN);
    return plain || (a.sa_flags & ~libraryOwnFlag) == (b.sa_flags & ~libraryOwnFlag);
}

std::string describe(const struct sigaction &action)
{
    if (!(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL)
        return "default";
    if (!(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN)
        return "ignored";
    return "a handler";
}

std::string nameOf(const std::string &entry)
{
    return entry.substr(0, entry.find('='));
}

} // namespace

ProcessState ProcessState::now()
{
    ProcessState state;
    std::error_code ec;
    state.directory = std::filesystem::current_path(ec).string();
    if (ec)
        state.directory = "(none: " + ec.message() + ")";
    for (char **entry = environ; entry && *entry; ++entry)
        state.environment.emplace_back(*entry);
    std::sort(state.environment.begin(), state.environment.end());
    state.dispositions.resize(NSIG);
    for (int signum = 1; signum < NSIG; ++signum)
        // The C library keeps some signals to itself; those read as all zeros.
        ::sigaction(signum, nullptr, &state.dispositions[signum]);
    ::sigprocmask(SIG_SETMASK, nullptr, &state.mask);
    return state;
}

std::vector<std::string> ProcessState::changesIn(const ProcessState &later) const
{
    std::vector<std::string> changes;
    if (later.directory != directory)
        changes.push_back("the working directory is " + later.directory + ", not " + directory);
    std::vector<std::string> gone;
    std::vector<std::string> came;
    std::set_difference(environment.begin(), environment.end(), later.environment.begin(),
                        later.environment.end(), std::back_inserter(gone));
    std::set_difference(later.environment.begin(), later.environment.end(), environment.begin(),
                        environment.end(), std::back_inserter(came));
    for (const auto &entry : came)
        changes.push_back("the environment has " + entry);
    for (const auto &entry : gone)
        changes.push_back("the environment lost " + entry);
    for (int signum = 1; signum < NSIG; ++signum) {
        const auto &before = dispositions[signum];
        const auto &after = later.dispositions[signum];
        if (!alike(before, after))
            changes.push_back(std::string("signal ") + std::to_string(signum) + " (" +
                              strsignal(signum) + ") is handled: " + describe(after) + ", not " +
                              describe(before));
        if (sigismember(&mask, signum) != sigismember(&later.mask, signum))
            changes.push_back(std::string("signal ") + std::to_string(signum) + " (" +
                              strsignal(signum) + ") is " +
                              (sigismember(&later.mask, signum) ? "blocked" : "unblocked"));
    }
    return changes;
}

void ProcessState::restore() const
{
    std::error_code ec;
    std::filesystem::current_path(directory, ec);
    const auto current = now();
    std::set<std::string> keep;
    for (const auto &entry : environment)
        keep.insert(nameOf(entry));
    for (const auto &entry : current.environment)
        if (!keep.count(nameOf(entry)))
            ::unsetenv(nameOf(entry).c_str());
    for (const auto &entry : environment)
        if (entry.find('=') != std::string::npos)
            ::setenv(nameOf(entry).c_str(), entry.c_str() + nameOf(entry).size() + 1, 1);
    for (int signum = 1; signum < NSIG; ++signum)
        if (!alike(dispositions[signum], current.dispositions[signum]))
            ::sigaction(signum, &dispositions[signum], nullptr);
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
}

} // namespace testsupport
