#include "withoutdacoverride.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace plugintest {
namespace {

// Exit codes of the child that say it could not get ready.
constexpr int cannotDrop = 120;
constexpr int bodyThrew = 121;

bool dropOverrides()
{
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Out of the bounding set first, so that the commands the child runs stay bound too.
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0 && errno != EINVAL)
            return false;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Both capabilities live in the first word.
    data[0].effective &= ~mask;
    data[0].permitted &= ~mask;
    data[0].inheritable &= ~mask;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ChildOutcome runWithoutDacOverride(const std::function<int()> &body)
{
    ChildOutcome outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.problem = "cannot fork";
        return outcome;
    }
    if (child == 0) {
        // A process without root's privileges is bound by the permissions anyway.
        if (::geteuid() == 0 && !dropOverrides())
            ::_exit(cannotDrop);
        int code = bodyThrew;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            outcome.problem = "lost the child";
            return outcome;
        }
    }
    if (!WIFEXITED(status)) {
        outcome.problem = "the child was killed by signal " + std::to_string(WTERMSIG(status));
        return outcome;
    }
    const int code = WEXITSTATUS(status);
    if (code == cannotDrop) {
        outcome.problem = "the child could not give up the capabilities that override file "
                          "permissions";
        return outcome;
    }
    if (code == bodyThrew) {
        outcome.problem = "the child's part of the test threw";
        return outcome;
    }
    outcome.ran = true;
    outcome.exitCode = code;
    return outcome;
}

} // namespace plugintest
