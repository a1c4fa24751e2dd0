#include "freshvarrun.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <optional>

namespace boxhost {

// boxhost itself only bind-mounts a directory on /var. The tests' tmpfs and their check of it
// need PrivateVar's own parts.
struct PrivateVarTestSeam {
    static Result<PrivateVar> fresh()
    {
        return PrivateVar::mount("gprslink-var", "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755",
                                 "a tmpfs");
    }

    static bool isStillMounted(const PrivateVar &var)
    {
        struct stat now {};
        return ::stat("/var", &now) == 0 && now.st_dev == var.m_device && now.st_ino == var.m_inode;
    }
};

namespace {

std::optional<PrivateVar> mounted;

} // namespace

bool enterFreshVar(std::string &error)
{
    auto fresh = mountFreshVar();
    if (!fresh) {
        error = fresh.reason();
        return false;
    }
    mounted = *fresh;
    return true;
}

bool privateVarInPlace()
{
    return mounted && PrivateVarTestSeam::isStillMounted(*mounted);
}

Result<PrivateVar> mountFreshVar()
{
    return PrivateVarTestSeam::fresh();
}

} // namespace boxhost
