// descriptor: owns one open file descriptor and closes it when it goes; move-only, so that a
// descriptor has exactly one owner at a time. Also the one retry of a call that a signal
// interrupted.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace boxhost {

class descriptor {
public:
    // Owns nothing.
    descriptor() = default;
    // Takes fd over (-1 for none).
    explicit descriptor(int fd) : m_fd(fd) {}
    ~descriptor() { reset(); }
    descriptor(descriptor &&other) noexcept : m_fd(other.release()) {}
    descriptor &operator=(descriptor &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    descriptor(const descriptor &) = delete;
    descriptor &operator=(const descriptor &) = delete;

    // The descriptor, still owned here; -1 for none.
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it; the caller owns it from now on.
    int release() { return std::exchange(m_fd, -1); }
    // Closes what is owned now and takes fd over instead.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Calls call() again for as long as it fails with EINTR (a signal came in meanwhile), and
// returns its result: for the system calls that report failure as -1 with errno set.
template <typename systemCall> auto retryInterrupted(systemCall call)
{
    auto result = call();
    while (result == -1 && errno == EINTR)
        result = call();
    return result;
}

} // namespace boxhost
