/*
 * Writes the dumps to a private copy of standard output and reports a vanished reader through one
 * callback. Both the main loop's watch and a write failing with EPIPE call it, so it must bear
 * being called twice.
 */
#include "dumpoutput.h"

#include <glibmm/main.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace boxhost {

DumpOutput::DumpOutput(std::function<void()> onReaderGone)
    : m_fd(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3)), m_onReaderGone(std::move(onReaderGone))
{
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    struct stat info {};
    if (::fstat(m_fd.get(), &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return;
    // A pipe reports POLLERR when its reader has closed it. See poll(2).
    m_watch = Glib::signal_io().connect(
        [this](Glib::IOCondition) {
            m_onReaderGone();
            return false;
        },
        m_fd.get(), Glib::IOCondition::IO_ERR | Glib::IOCondition::IO_HUP);
}

Result<> DumpOutput::writeLine(const std::string &line)
{
    if (writeAll(m_fd.get(), line + "\n"))
        return {};
    // Saved first, as the callback may change errno before the message is built.
    const int error = errno;
    if (error == EPIPE)
        m_onReaderGone();
    return failedWithErrno("cannot write to standard output", error);
}

} // namespace boxhost
