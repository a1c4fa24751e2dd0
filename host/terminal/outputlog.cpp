/*
 * Moves the standard descriptors away and back. The constructor saves 0, 1 and 2, then points
 * input at /dev/null and the other two at the log; restore undoes this once, whether it is called
 * directly or by the destructor.
 */
#include "outputlog.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace boxhost {
namespace {

std::string homeDir()
{
    // An empty HOME counts as unset.
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

void flushStreams()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

} // namespace

std::string outputLog::defaultPath()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored: /s gives /s/boxhost/boxhost.log, but s falls back to
    // .local/state in the home directory.
    const std::filesystem::path base = state && state[0] == '/'
                                           ? std::filesystem::path(state)
                                           : std::filesystem::path(homeDir()) / ".local/state";
    return (base / "boxhost" / "boxhost.log").string();
}

outputLog::outputLog(std::string path) : m_path(std::move(path))
{
    // Not checked, since opening the log fails if its directory is missing.
    std::error_code ec;
    const auto dir = std::filesystem::path(m_path).parent_path();
    if (!dir.empty())
        std::filesystem::create_directories(dir, ec);
    const int log = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0)
        throw std::runtime_error("cannot write the log " + m_path + ": " + std::strerror(errno));
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing < 0) {
        close(log);
        throw std::runtime_error(std::string("cannot open /dev/null: ") + std::strerror(errno));
    }

    // Text still buffered belongs to the old descriptors and would otherwise end up in the log.
    flushStreams();
    // The copies are numbered from 3 up, so the dup2 calls on 0 to 2 can't overwrite them.
    for (int fd = 0; fd < 3; ++fd)
        m_saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 3); // -1 for one that was closed
    // dup2 leaves the new descriptors inheritable, as standard streams must be.
    dup2(nothing, 0);
    dup2(log, 1);
    dup2(log, 2);
    close(nothing);
    close(log);
    m_active = true;
}

outputLog::~outputLog()
{
    restore();
}

void outputLog::restore()
{
    if (!m_active)
        return;
    m_active = false;
    // Text buffered until now belongs in the log, so it must leave before the descriptors change.
    flushStreams();
    for (int fd = 0; fd < 3; ++fd) {
        if (m_saved[fd] >= 0) {
            dup2(m_saved[fd], fd);
            close(m_saved[fd]);
            m_saved[fd] = -1;
        } else {
            close(fd);
        }
    }
}

} // namespace boxhost
