#include "privatevar.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "descriptor.h"

namespace boxhost {
namespace {

std::string because(const std::string &what, int error)
{
    return what + " (" + std::strerror(error) + ")";
}

// Writes text to a /proc file in one write(); false with errno set when it fails.
bool writeProcFile(const char *path, const std::string &text)
{
    descriptor file(::open(path, O_WRONLY | O_CLOEXEC));
    return file &&
           ::write(file.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// What would let a process that may not have a mount namespace have one.
std::string whatWouldHelp(int userError)
{
    if (userError == ENOSPC)
        return "user namespaces are switched off here (user.max_user_namespaces is 0, or this "
               "namespace's limit is reached): allow them, or run as root";
    if (userError == EINVAL)
        return "a process with more than one thread, or in a chroot, cannot enter a user "
               "namespace";
    const char *userns = "allow unprivileged user namespaces "
                         "(kernel.unprivileged_userns_clone=1, "
                         "kernel.apparmor_restrict_unprivileged_userns=0, a container's seccomp "
                         "profile that allows unshare)";
    // Root without the capability to mount: a container's root, as it comes by default.
    if (::getuid() == 0)
        return std::string("this root may not mount (no CAP_SYS_ADMIN, as in a container): give "
                           "it that capability, or ") +
               userns;
    return std::string("run as root, or ") + userns;
}

// A mount namespace of our own: directly where we may (root), else inside a user namespace of
// our own that maps our user and group onto themselves. True when a user namespace was entered.
result<bool> ownMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return false;
    const int direct = errno;
    const auto uid = std::to_string(::getuid());
    const auto gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        const int user = errno;
        return failed(because("no mount namespace of its own", direct) + ", " +
                      because("nor a user namespace", user) + ": " + whatWouldHelp(user));
    }
    const std::pair<const char *, std::string> maps[] = {
        {"/proc/self/setgroups", "deny"},
        {"/proc/self/uid_map", uid + " " + uid + " 1\n"},
        {"/proc/self/gid_map", gid + " " + gid + " 1\n"}};
    for (const auto &[file, text] : maps)
        if (!writeProcFile(file, text))
            return failed(because(std::string("cannot map its user and group into a user "
                                              "namespace of its own: ") +
                                      file,
                                  errno));
    return true;
}

} // namespace

result<privateVar> privateVar::fresh()
{
    return lay("gprslink-var", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755", "a fresh file system");
}

result<privateVar> privateVar::over(const std::string &dir)
{
    return lay(dir.c_str(), nullptr, MS_BIND, nullptr, dir);
}

result<privateVar> privateVar::lay(const char *source, const char *type, unsigned long flags,
                                   const char *data, const std::string &what)
{
    const std::string cannot = "cannot lay " + what + " over /var: ";
    struct stat machineVar {};
    if (::stat("/var", &machineVar) != 0)
        return failed(because(cannot + "no /var to lay it over", errno));
    const auto entered = ownMountNamespace();
    if (!entered)
        return failed(cannot + entered.reason());
    // Otherwise a mount below a shared one would show in the machine's namespace too.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed(because(cannot + "cannot keep its mounts to itself", errno));
    if (::mount(source, "/var", type, flags, data) != 0)
        return failed(because(cannot + "the mount failed", errno));
    struct stat laid {};
    if (::stat("/var", &laid) != 0 ||
        (laid.st_dev == machineVar.st_dev && laid.st_ino == machineVar.st_ino))
        return failed(cannot + "/var is not what was just mounted over it");
    privateVar made;
    made.device = laid.st_dev;
    made.inode = laid.st_ino;
    made.ownUsers = *entered;
    return made;
}

bool privateVar::inPlace() const
{
    struct stat var {};
    return ::stat("/var", &var) == 0 && var.st_dev == device && var.st_ino == inode;
}

result<> privateVar::keepNoMore() const
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return failed(because("cannot give up new privileges", errno));
    if (!ownUsers)
        return {};
    // The bounding set first: dropping from it needs the capability cleared last.
    for (int cap = 0; ::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) >= 0; ++cap)
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0)
            return failed(because("cannot give up the user namespace's capabilities", errno));
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return failed(because("cannot give up the user namespace's capabilities", errno));
    return {};
}

} // namespace boxhost
