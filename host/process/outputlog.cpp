/*
 * Points descriptors 0, 1 and 2 at /dev/null and an appended log, and later puts the former ones
 * back. The constructor makes its throwing checks before it touches a standard descriptor, then
 * keeps duplicates in m_saved and sets m_redirected. restore() acts only while that flag is set,
 * so the destructor can call it again after an explicit call.
 */
#include "outputlog.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace boxhost {
namespace {

std::string homeDir()
{
    // An empty HOME is passed over like a missing one, in favour of the password entry.
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// Buffered text goes wherever the descriptor points when it is flushed, so both switches flush
// first to keep text with its own destination.
void flushStreams()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

// A larger log is rotated to PATH.1 when the next run starts.
constexpr std::uintmax_t maxLogBytes = 4u << 20;

std::string runHeader(const std::string &runName, bool afterEarlierRuns)
{
    char when[64] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %Z", &local);
    return std::string(afterEarlierRuns ? "\n" : "") + "=== boxhost" +
           (runName.empty() ? "" : " " + runName) + ", " + when + ", process " +
           std::to_string(getpid()) + " ===\n";
}

} // namespace

std::string OutputLog::defaultPath()
{
    // A relative value is ignored: "state" gives the path under ~/.local/state, "/s" gives
    // /s/boxhost/boxhost.log.
    const char *state = std::getenv("XDG_STATE_HOME");
    const std::filesystem::path base = state && state[0] == '/'
                                           ? std::filesystem::path(state)
                                           : std::filesystem::path(homeDir()) / ".local/state";
    return (base / "boxhost" / "boxhost.log").string();
}

OutputLog::OutputLog(std::string path, const std::string &runName) : m_path(std::move(path))
{
    // Errors in ec are not reported here; if they leave the log unusable, open() below fails and
    // throws.
    std::error_code ec;
    const auto dir = std::filesystem::path(m_path).parent_path();
    if (!dir.empty())
        std::filesystem::create_directories(dir, ec);
    const auto size = std::filesystem::file_size(m_path, ec);
    // On a first run file_size() fails and nothing is rotated. A log of exactly 4 MiB stays; a
    // larger one replaces any earlier PATH.1.
    if (!ec && size > maxLogBytes)
        std::filesystem::rename(m_path, m_path + ".1", ec);
    const Descriptor log(open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (!log)
        throw std::runtime_error("cannot write the log " + m_path + ": " + std::strerror(errno));
    // The offset at the end is the size, so a log that already has content gets a blank line
    // before the header.
    const std::string header = runHeader(runName, lseek(log.get(), 0, SEEK_END) > 0);
    if (write(log.get(), header.data(), header.size()) != static_cast<ssize_t>(header.size()))
        throw std::runtime_error("cannot write the log " + m_path + ": " + std::strerror(errno));
    const Descriptor devNull(open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!devNull)
        throw std::runtime_error(std::string("cannot open /dev/null: ") + std::strerror(errno));

    flushStreams();
    // The minimum of 3 keeps the duplicates off the descriptors about to be overwritten, and
    // close-on-exec keeps them from the scripts. A closed descriptor yields -1, hence an empty
    // entry.
    for (int fd = 0; fd < 3; ++fd)
        m_saved[fd].reset(fcntl(fd, F_DUPFD_CLOEXEC, 3));
    // dup2 leaves the new descriptors inheritable, as standard streams must be.
    dup2(devNull.get(), 0);
    dup2(log.get(), 1);
    dup2(log.get(), 2);
    m_redirected = true;
}

OutputLog::~OutputLog()
{
    restore();
}

void OutputLog::restore()
{
    if (!m_redirected)
        return;
    m_redirected = false;
    // Descriptors 1 and 2 still lead to the log, so what was buffered during the redirection ends
    // up there.
    flushStreams();
    for (int fd = 0; fd < 3; ++fd) {
        // A stream that was closed at the start is closed again rather than left on the log.
        if (m_saved[fd])
            dup2(m_saved[fd].get(), fd);
        else
            close(fd);
        m_saved[fd].reset();
    }
}

} // namespace boxhost
