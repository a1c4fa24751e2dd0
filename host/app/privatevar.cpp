/*
 * Mounts something on /var for this process and what it starts afterwards, while other processes
 * keep seeing the machine's own. mount enters a mount namespace, cuts its link to the machine's,
 * mounts, and keeps the device and inode that /var then has. dropPrivileges belongs after it,
 * because it can give up the capabilities that mounting needs.
 */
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

std::string withErrno(const std::string &what, int error)
{
    return what + " (" + std::strerror(error) + ")";
}

bool writeProcFile(const char *path, const std::string &text)
{
    Descriptor file(::open(path, O_WRONLY | O_CLOEXEC));
    return file && writeAll(file.get(), text);
}

// Chooses by the errno of the unshare that asked for a user namespace. ENOSPC and EINVAL have
// causes of their own; the rest is treated as a lack of permission, where the advice depends on
// being root.
std::string namespaceAdvice(int userError)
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
    // By default, a container's root may not mount.
    if (::getuid() == 0)
        return std::string("this root may not mount (no CAP_SYS_ADMIN, as in a container): give "
                           "it that capability, or ") +
               userns;
    return std::string("run as root, or ") + userns;
}

// Returns true if it also had to enter a user namespace.
Result<bool> enterMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return false;
    // Both have to be read now: the next unshare may overwrite errno, and in a new user namespace
    // getuid and getgid return the overflow ID until the maps are written.
    const int direct = errno;
    const auto uid = std::to_string(::getuid());
    const auto gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        const int user = errno;
        return failed(withErrno("cannot enter a mount namespace", direct) + ", " +
                      withErrno("nor a user namespace", user) + ": " + namespaceAdvice(user));
    }
    // The order matters: without privileges outside, the kernel refuses gid_map until setgroups is
    // denied. User 1000 gets "1000 1000 1", one ID mapped to itself, so the process keeps its own
    // IDs.
    const std::pair<const char *, std::string> maps[] = {
        {"/proc/self/setgroups", "deny"},
        {"/proc/self/uid_map", uid + " " + uid + " 1\n"},
        {"/proc/self/gid_map", gid + " " + gid + " 1\n"}};
    for (const auto &[file, text] : maps)
        if (!writeProcFile(file, text))
            return failedWithErrno(std::string("cannot write ") + file);
    return true;
}

} // namespace

// Without MS_REC, file systems mounted below dir do not come along.
Result<PrivateVar> PrivateVar::bindMount(const std::string &dir)
{
    return mount(dir.c_str(), nullptr, MS_BIND, nullptr, dir);
}

Result<PrivateVar> PrivateVar::mount(const char *source, const char *type, unsigned long flags,
                                     const char *data, const std::string &description)
{
    const std::string cannotMount = "cannot mount " + description + " on /var";
    struct stat before {};
    if (::stat("/var", &before) != 0)
        return failedWithErrno(cannotMount);
    const auto inUserNamespace = enterMountNamespace();
    if (!inUserNamespace)
        return failed(cannotMount + ": " + inUserNamespace.reason());
    // Without MS_PRIVATE our mount would propagate to the machine. See mount_namespaces(7).
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failedWithErrno(cannotMount + ": cannot make / private");
    struct stat after {};
    if (::mount(source, "/var", type, flags, data) != 0 || ::stat("/var", &after) != 0)
        return failedWithErrno(cannotMount);
    // A mount can succeed and still show the same directory, as when dir is /var itself; the
    // plugin would then act on the machine's own.
    if (after.st_dev == before.st_dev && after.st_ino == before.st_ino)
        return failed(cannotMount + ": /var did not change");
    PrivateVar mounted;
    mounted.m_device = after.st_dev;
    mounted.m_inode = after.st_ino;
    mounted.m_inUserNamespace = *inUserNamespace;
    return mounted;
}

// The loop ends at the first number the kernel does not know, where PR_CAPBSET_READ fails, so no
// list of capabilities is needed.
Result<> PrivateVar::dropPrivileges() const
{
    // Set in both cases: from now on no execve gains privileges from a set-user-ID bit or file
    // capabilities. Children inherit it, and it cannot be cleared.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return failedWithErrno("cannot set no_new_privs");
    // The capabilities dropped below came with the user namespace. A process that could mount
    // without one keeps those it had.
    if (!m_inUserNamespace)
        return {};
    // The bounding set goes first, because dropping from it needs CAP_SETPCAP.
    for (int cap = 0; ::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) >= 0; ++cap)
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0)
            return failedWithErrno("cannot drop capabilities");
    // Version 3 spreads each set over two 32-bit halves, hence the array. PID 0 means the calling
    // thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return failedWithErrno("cannot drop capabilities");
    return {};
}

} // namespace boxhost
