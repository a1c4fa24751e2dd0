#include "dumpoutput.h"

#include <glibmm/main.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace boxhost {

int dumpOutput::lineBuffer::overflow(int c)
{
    if (c != traits_type::eof())
        m_pending += static_cast<char>(c);
    return traits_type::not_eof(c);
}

std::streamsize dumpOutput::lineBuffer::xsputn(const char *text, std::streamsize n)
{
    m_pending.append(text, static_cast<std::size_t>(n));
    return n;
}

int dumpOutput::lineBuffer::sync()
{
    const bool written = m_owner.write(m_pending);
    m_pending.clear();
    return written ? 0 : -1;
}

dumpOutput::dumpOutput(std::function<void()> readerGone)
    : m_readerGone(std::move(readerGone)), m_buffer(*this), m_stream(&m_buffer)
{
    std::cout.flush();
    std::fflush(stdout);
    m_fd.reset(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3));
    // dup2 leaves descriptor 1 inheritable, as a standard stream must be.
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    struct stat info {};
    if (m_fd && ::fstat(m_fd.get(), &info) == 0 &&
        (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        // A pipe whose reader has gone reports an error; nothing else is asked of the descriptor.
        m_watch = Glib::signal_io().connect(
            [this](Glib::IOCondition) {
                gone();
                return false;
            },
            m_fd.get(), Glib::IOCondition::IO_ERR | Glib::IOCondition::IO_HUP);
}

dumpOutput::~dumpOutput()
{
    m_watch.disconnect();
    m_stream.flush();
}

bool dumpOutput::write(const std::string &text)
{
    if (m_closed || !m_fd)
        return true;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = retryInterrupted(
            [&] { return ::write(m_fd.get(), text.data() + done, text.size() - done); });
        if (n <= 0) {
            if (errno == EPIPE)
                gone();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void dumpOutput::gone()
{
    m_watch.disconnect();
    if (m_told)
        return;
    m_told = true;
    m_closed = true;
    if (m_readerGone)
        m_readerGone();
}

} // namespace boxhost
