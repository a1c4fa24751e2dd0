#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace boxhost {

// Owns one file descriptor. -1 means none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept : m_fd(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Repeats a system call while it fails with EINTR.
template <typename SystemCall> auto retryInterrupted(SystemCall call)
{
    auto returned = call();
    while (returned == -1 && errno == EINTR)
        returned = call();
    return returned;
}

// Returns false, with errno set, if not all of text was written.
inline bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = retryInterrupted([&] { return ::write(fd, text.data(), text.size()); });
        if (n < 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace boxhost
