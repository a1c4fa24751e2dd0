#include "freshvarrun.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace boxhost {
namespace {

struct identity {
    dev_t device;
    ino_t inode;
};

// The name the fresh /var is mounted under, by which a process started inside it knows it.
const char *const freshVarSource = "gprslink-var";

// What enterFreshVar() mounted over /var; nothing until it succeeded.
std::optional<identity> mounted;

std::string reason(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

bool singleThreaded()
{
    std::error_code ec;
    std::filesystem::directory_iterator tasks("/proc/self/task", ec), end;
    if (ec)
        return false;
    int count = 0;
    for (; tasks != end; tasks.increment(ec))
        ++count;
    return !ec && count == 1;
}

bool writeProcFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// A mount namespace of our own: directly where we may (root), else inside a user namespace of
// our own that maps us onto ourselves.
bool ownMountNamespace(std::string &error)
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const int direct = errno;
    const auto uid = std::to_string(::getuid());
    const auto gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        errno = direct;
        error = reason("cannot enter a mount namespace of its own");
        return false;
    }
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", uid + " " + uid + " 1\n") ||
        !writeProcFile("/proc/self/gid_map", gid + " " + gid + " 1\n")) {
        error = "cannot map its user into a user namespace of its own";
        return false;
    }
    return true;
}

std::string linkTarget(const char *path)
{
    std::error_code ec;
    return std::filesystem::read_symlink(path, ec).string();
}

// Whether /var is, as the kernel lists this process's mounts, the fresh file system
// enterFreshVar() mounts (its source named, a tmpfs), laid over /var in a mount namespace other
// than the one of the process that started this one; if so, takes it as this process's own.
bool takeInheritedVar()
{
    // The process that started this one (the test runner) stays outside: its namespace is not
    // this one's.
    const auto own = linkTarget("/proc/self/ns/mnt");
    const auto starter = linkTarget(("/proc/" + std::to_string(::getppid()) + "/ns/mnt").c_str());
    if (own.empty() || starter.empty() || own == starter)
        return false;
    // The last mount on /var is the one seen there; fields: id, parent, device, root, mount
    // point, options, optional fields up to "-", then type and source.
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    bool fresh = false;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point, field;
        fields >> id >> parent >> device >> root >> point;
        if (point != "/var")
            continue;
        while (fields >> field && field != "-") {
        }
        std::string type, source;
        fields >> type >> source;
        fresh = type == "tmpfs" && source == freshVarSource;
    }
    struct stat var {};
    if (!fresh || ::stat("/var", &var) != 0)
        return false;
    mounted = identity{var.st_dev, var.st_ino};
    return true;
}

} // namespace

bool enterFreshVar(std::string &error)
{
    // A new mount namespace holds for the calling thread only.
    if (!singleThreaded()) {
        if (takeInheritedVar())
            return true;
        error = "more than one thread before /var was made private, and no private /var to take";
        return false;
    }
    struct stat machineVar {};
    if (::stat("/var", &machineVar) != 0) {
        error = reason("no /var to lay a private one over");
        return false;
    }
    if (!ownMountNamespace(error))
        return false;
    // Otherwise a mount below a shared one would show in the machine's namespace too.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        error = reason("cannot keep its mounts to itself");
        return false;
    }
    if (::mount(freshVarSource, "/var", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0) {
        error = reason("cannot mount a fresh directory over /var");
        return false;
    }
    struct stat fresh {};
    if (::stat("/var", &fresh) != 0 || fresh.st_dev == machineVar.st_dev) {
        error = "/var is not the fresh directory just mounted over it";
        return false;
    }
    mounted = identity{fresh.st_dev, fresh.st_ino};
    return true;
}

bool privateVarInPlace()
{
    struct stat var {};
    return mounted && ::stat("/var", &var) == 0 && var.st_dev == mounted->device &&
           var.st_ino == mounted->inode;
}

} // namespace boxhost
