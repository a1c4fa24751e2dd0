#include "vardirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "modules.h"
#include "privatevar.h"

namespace boxhost {
namespace {

namespace fs = std::filesystem;

// The plugins and our scripts use these paths below /var.
const char *const pluginPaths[] = {"script", "etc", "etc/.demandppp", "run", "lock"};

// Linux follows at most this many links. See path_resolution(7).
constexpr int maxLinks = 40;

// Resolves a path as the kernel would. It also follows a dangling link, because touch(1) creates
// the link's target. Never normalise the path first: in "link/..", the link is followed before
// the "..".
fs::path resolve(const fs::path &path)
{
    std::error_code error;
    fs::path current = fs::absolute(path, error);
    for (int links = 0; links < maxLinks; ++links) {
        if (fs::path canonical = fs::weakly_canonical(current, error); !error)
            current = std::move(canonical);
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            return current;
        current = current.parent_path() / target;
    }
    return "/";
}

bool isInsideVar(const fs::path &path)
{
    const auto relative = resolve(path).lexically_normal().lexically_relative("/var");
    return !relative.empty() && *relative.begin() != "..";
}

// A picture below /var would land in the directory, not where the caller looks for it.
Result<> checkSnapshotPaths(const Options &options)
{
    for (const Step &each : options.steps)
        if (each.kind() == Step::Kind::snapshot && isInsideVar(each.text()))
            return failed("step \"" + each.description() + "\": with --var, /var is " +
                          options.varDir + " inside; write the picture outside /var");
    return {};
}

// After the mount, such a path would name a file in the directory instead.
Result<> checkPluginPath(const Options &options)
{
    if (isInsideVar(options.plugin))
        return failed("the plugin " + options.plugin +
                      " is below /var, which --var hides; give a path outside /var");
    return {};
}

// The modules and the catalogues are read after the mount.
Result<> checkOwnFilesStayVisible(const Options &options)
{
    const bool needed =
        options.steps.empty() || !options.lang.empty() ||
        std::any_of(options.steps.begin(), options.steps.end(),
                    [](const Step &each) { return each.kind() == Step::Kind::snapshot; });
    if (needed && isInsideVar(moduleDirectory()))
        return failed("--var would hide boxhost's own files in " + moduleDirectory().string() +
                      "; install boxhost outside /var");
    return {};
}

Result<> checkDirectory(const std::string &dir)
{
    std::error_code error;
    if (!fs::is_directory(dir, error))
        return failed("no directory " + dir + " to mount on /var");
    if (fs::equivalent(dir, "/var", error))
        return failed(dir + " is /var itself: the plugin's scripts would act on this machine's "
                            "/var; use a separate directory");
    if (fs::equivalent(dir, "/", error))
        return failed(dir + " is / itself: /var/etc would be this machine's /etc; use a separate "
                            "directory");
    return {};
}

Result<> checkPluginPaths(const std::string &dir)
{
    for (const char *path : pluginPaths) {
        const fs::path mounted = fs::path("/var") / path;
        if (!isInsideVar(mounted))
            return failed(dir + "/" + path + " leads out of " + dir + " (to " +
                          resolve(mounted).string() +
                          "), so the plugins would act on this machine's files");
    }
    return {};
}

// The scripts run as root then. Another user who could change the directory, or a directory on
// the way to one of the plugins' paths, could put a link there after our check, and so make root
// write wherever it leads. The mounted /var is checked, because that is what the scripts use.
Result<> checkOnlyRootCanChange(const std::string &dir)
{
    for (const char *path : pluginPaths) {
        // checkPluginPaths() has made sure that this ends at /var.
        for (fs::path on = resolve(fs::path("/var") / path); isInsideVar(on);
             on = on.parent_path()) {
            struct stat info {};
            if (::stat(on.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
                continue;
            const fs::path below = on.lexically_relative("/var");
            const std::string shown = below == "." ? dir : (fs::path(dir) / below).string();
            if (info.st_uid != 0)
                return failed(shown + " belongs to user " + std::to_string(info.st_uid) +
                              ", who could make root's scripts write anywhere; as root, give a "
                              "directory that belongs to root");
            if (info.st_mode & (S_IWGRP | S_IWOTH))
                return failed(shown +
                              " may be changed by other users, who could make root's scripts "
                              "write anywhere; as root, give a directory that only root may "
                              "change (chmod go-w)");
        }
    }
    return {};
}

} // namespace

Result<std::string> mountVarDirectory(const Options &options)
{
    TRY(checkSnapshotPaths(options));
    TRY(checkPluginPath(options));
    TRY(checkOwnFilesStayVisible(options));
    TRY(checkDirectory(options.varDir));
    std::error_code error;
    const auto cwd = fs::current_path(error);
    if (error)
        return failed("the current directory no longer exists (" + error.message() +
                      "); start boxhost from one that does");
    const std::string dir = resolve(options.varDir);
    const PrivateVar var = TRY(PrivateVar::bindMount(dir));
    // A working directory below /var would still be the machine's, so it is looked up again.
    if (::chdir(cwd.c_str()) != 0)
        return failed("the current directory " + cwd.string() + " is not there once " + dir +
                      " is mounted on /var; start boxhost outside /var");
    TRY(checkPluginPaths(dir));
    if (::getuid() == 0)
        TRY(checkOnlyRootCanChange(dir));
    TRY(var.dropPrivileges());
    return dir;
}

} // namespace boxhost
