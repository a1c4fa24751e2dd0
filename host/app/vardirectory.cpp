#include "vardirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "privatevar.h"
#include "step.h"

namespace boxhost {
namespace {

namespace fs = std::filesystem;

// What the plugins reach below /var: the scripts they run and the marker they touch. Each must
// lie inside DIR once DIR is /var.
const char *const pluginPaths[] = {"script", "etc", "etc/.demandppp"};

bool samePlace(const std::string &path, const char *other)
{
    struct stat a {};
    struct stat b {};
    return ::stat(path.c_str(), &a) == 0 && ::stat(other, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// path made absolute, with its links followed as far as they exist, a link at its end too when
// what it names does not exist yet (a marker to be touched would be made there).
fs::path resolved(const fs::path &path)
{
    std::error_code ec;
    fs::path at = fs::absolute(path, ec).lexically_normal();
    // As the kernel does, a chain of links gives up at 40.
    for (int links = 0; links < 40; ++links) {
        auto canonical = fs::weakly_canonical(at, ec);
        if (ec)
            canonical = at;
        if (!fs::is_symlink(canonical, ec))
            return canonical;
        const auto target = fs::read_symlink(canonical, ec);
        if (ec)
            return canonical;
        at = (canonical.parent_path() / target).lexically_normal();
    }
    return "/";
}

// Whether path, resolved as above, lies below /var (or is it).
bool belowVar(const fs::path &path)
{
    const auto below = resolved(path).lexically_relative("/var");
    return !below.empty() && *below.begin() != "..";
}

// A picture's file is named as the caller sees the machine; one below /var would land in DIR
// instead of where the caller looks.
result<> snapshotsOutsideVar(const options &opts)
{
    const std::string head = std::string(step::snapshotName) + " ";
    for (const auto &text : opts.steps)
        if (text.rfind(head, 0) == 0 && text.size() > head.size() &&
            belowVar(text.substr(head.size())))
            return failed("step \"" + text + "\": with --var, /var is " + opts.varDir +
                          " inside; write the picture outside /var");
    return {};
}

// DIR made absolute, when it can be laid over /var.
result<std::string> usableDirectory(const std::string &dir)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return failed("no directory " + dir + " to lay over /var");
    // /var itself, by whatever name (a link, a bind mount): laid over itself it stays the
    // machine's, and what the plugin's scripts do would happen to it.
    if (samePlace(dir, "/var"))
        return failed(dir + " is /var itself: the plugin's scripts would act on this machine's "
                            "/var; give a directory of its own");
    // The machine's root: /var/etc would be its /etc, /var/script its /script.
    if (samePlace(dir, "/"))
        return failed(dir + " is / itself: the plugins' paths below /var would be this "
                            "machine's own directories; give a directory of its own");
    const auto absolute = fs::canonical(dir, ec);
    if (ec)
        return failed("cannot resolve " + dir + ": " + ec.message());
    return absolute.string();
}

// With DIR over /var: none of the plugins' paths leads out of it (a link to /etc, say).
result<> pluginPathsInside(const std::string &dir)
{
    for (const char *path : pluginPaths) {
        const fs::path inside = fs::path("/var") / path;
        if (!belowVar(inside)) {
            return failed(dir + "/" + path + " leads out of " + dir + " (to " +
                          resolved(inside).string() +
                          "): the plugins would act on this machine there; make it a "
                          "directory or file inside " +
                          dir);
        }
    }
    return {};
}

} // namespace

result<> layVarDirectory(const options &opts)
{
    TRY(snapshotsOutsideVar(opts));
    const std::string dir = TRY(usableDirectory(opts.varDir));
    std::error_code ec;
    const auto cwd = fs::current_path(ec);
    if (ec)
        return failed("the current directory no longer exists (" + ec.message() +
                      "); start boxhost from one that does");
    const privateVar laid = TRY(privateVar::over(dir));
    // The current directory is taken again by its name, as the caller sees it with DIR over
    // /var: one below /var is DIR's, not the machine's.
    if (::chdir(cwd.c_str()) != 0)
        return failed("the current directory " + cwd.string() + " is not there once " + dir +
                      " lies over /var; start boxhost outside /var");
    TRY(pluginPathsInside(dir));
    return laid.keepNoMore();
}

} // namespace boxhost
