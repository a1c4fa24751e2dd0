// result: what a host function that can fail gives back, its value or one line saying why there
// is none. The one way boxhost's own functions report failure; constructors of owners of
// resources (the screen, the log) throw std::runtime_error with such a line instead. TRY hands a
// failure on to the caller in one word.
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

// What TRY leaves of a result that held: its value, or nothing for a result without one.
template <typename T> T takeValue(result<T> &held)
{
    return std::move(*held);
}
inline void takeValue(result<void> &) {}

} // namespace boxhost

// TRY(expression): the value of the result the expression gives or, when it failed, a return of
// that failure from the calling function, which must give a result itself.
#define TRY(...)                                                                                   \
    __extension__({                                                                                \
        auto tried_ = (__VA_ARGS__);                                                               \
        if (!tried_)                                                                               \
            return ::boxhost::failed(tried_.reason());                                             \
        ::boxhost::takeValue(tried_);                                                              \
    })
