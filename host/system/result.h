// result: what a host function that can fail gives back, its value or one line saying why there
// is none. The one way boxhost's own functions report failure; constructors of owners of
// resources (the screen, the log) throw std::runtime_error with such a line instead.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace boxhost {

// The reason of a failed result, as failed("...") makes it.
struct failure {
    std::string reason;
};
inline failure failed(std::string reason)
{
    return {std::move(reason)};
}

template <typename T = void> class result {
public:
    result(T value) : m_value(std::move(value)) {}
    result(failure why) : m_reason(std::move(why.reason)) {}

    // There is a value.
    explicit operator bool() const { return m_value.has_value(); }
    // The value; only when there is one.
    T &operator*() { return *m_value; }
    const T &operator*() const { return *m_value; }
    T *operator->() { return &*m_value; }
    const T *operator->() const { return &*m_value; }
    // Why there is no value; empty when there is one.
    const std::string &reason() const { return m_reason; }

private:
    std::optional<T> m_value;
    std::string m_reason;
};

// A result without a value: it worked, or why not.
template <> class result<void> {
public:
    result() = default;
    result(failure why) : m_failed(true), m_reason(std::move(why.reason)) {}

    explicit operator bool() const { return !m_failed; }
    const std::string &reason() const { return m_reason; }

private:
    bool m_failed = false;
    std::string m_reason;
};

} // namespace boxhost
