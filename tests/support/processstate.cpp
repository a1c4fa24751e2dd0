/*
 * Takes a snapshot of the process, lists how a later one differs, and puts the first one back.
 * now() only queries, and sorts the environment because changesIn() compares it by set
 * differences. changesIn() and restore() both judge dispositions by alike(), so one that is not
 * reported is not rewritten either. restore() takes a fresh snapshot to learn which variables and
 * dispositions need changing.
 */
#include "processstate.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace testsupport {
namespace {

// The two handler fields may share storage, so SA_SIGINFO decides which of them may be read.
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
    // For example, SIG_DFL with SA_RESTART is like SIG_DFL without it, but one handler with and
    // without SA_RESTART differs.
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

// "PATH=/bin" gives "PATH"; an entry without '=' is returned whole.
std::string nameOf(const std::string &entry)
{
    return entry.substr(0, entry.find('='));
}

} // namespace

ProcessState ProcessState::now()
{
    ProcessState state;
    std::error_code ec;
    // Fails when the working directory has been removed, for example; the text put in its place
    // can still be compared.
    state.m_directory = std::filesystem::current_path(ec).string();
    if (ec)
        state.m_directory = "(none: " + ec.message() + ")";
    for (char **entry = environ; entry && *entry; ++entry)
        state.m_environment.emplace_back(*entry);
    std::sort(state.m_environment.begin(), state.m_environment.end());
    // Slot 0 stays unused, so that a signal's number is its index.
    state.m_dispositions.resize(NSIG);
    for (int signum = 1; signum < NSIG; ++signum)
        // The C library keeps some signals to itself; those read as all zeros.
        ::sigaction(signum, nullptr, &state.m_dispositions[signum]);
    ::sigprocmask(SIG_SETMASK, nullptr, &state.m_mask);
    return state;
}

std::vector<std::string> ProcessState::changesIn(const ProcessState &later) const
{
    std::vector<std::string> changes;
    if (later.m_directory != m_directory)
        changes.push_back("the working directory is " + later.m_directory + ", not " + m_directory);
    std::vector<std::string> gone;
    std::vector<std::string> came;
    // Whole entries are compared, so a variable changed from A=1 to A=2 shows up twice: as "has
    // A=2" and as "lost A=1".
    std::set_difference(m_environment.begin(), m_environment.end(), later.m_environment.begin(),
                        later.m_environment.end(), std::back_inserter(gone));
    std::set_difference(later.m_environment.begin(), later.m_environment.end(),
                        m_environment.begin(), m_environment.end(), std::back_inserter(came));
    for (const auto &entry : came)
        changes.push_back("the environment has " + entry);
    for (const auto &entry : gone)
        changes.push_back("the environment lost " + entry);
    for (int signum = 1; signum < NSIG; ++signum) {
        const auto &before = m_dispositions[signum];
        const auto &after = later.m_dispositions[signum];
        if (!alike(before, after))
            changes.push_back(std::string("signal ") + std::to_string(signum) + " (" +
                              strsignal(signum) + ") is handled: " + describe(after) + ", not " +
                              describe(before));
        if (sigismember(&m_mask, signum) != sigismember(&later.m_mask, signum))
            changes.push_back(std::string("signal ") + std::to_string(signum) + " (" +
                              strsignal(signum) + ") is " +
                              (sigismember(&later.m_mask, signum) ? "blocked" : "unblocked"));
    }
    return changes;
}

void ProcessState::restore() const
{
    std::error_code ec;
    // An error here is ignored, so that the rest is still restored.
    std::filesystem::current_path(m_directory, ec);
    const auto current = now();
    std::set<std::string> keep;
    for (const auto &entry : m_environment)
        keep.insert(nameOf(entry));
    // Removes only names that were not there before; a changed value is overwritten by the next
    // loop.
    for (const auto &entry : current.m_environment)
        if (!keep.count(nameOf(entry)))
            ::unsetenv(nameOf(entry).c_str());
    // The value starts after the first '=': "A=b=c" sets A to "b=c". An entry without '=' has no
    // value to set.
    for (const auto &entry : m_environment)
        if (entry.find('=') != std::string::npos)
            ::setenv(nameOf(entry).c_str(), entry.c_str() + nameOf(entry).size() + 1, 1);
    for (int signum = 1; signum < NSIG; ++signum)
        if (!alike(m_dispositions[signum], current.m_dispositions[signum]))
            ::sigaction(signum, &m_dispositions[signum], nullptr);
    ::sigprocmask(SIG_SETMASK, &m_mask, nullptr);
}

} // namespace testsupport
