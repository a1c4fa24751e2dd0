// boxhost's error idiom: a function that can fail returns a result, and TRY passes a failure on.
#pragma once

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace boxhost {

struct Failure {
    std::string reason; // One line, written for the user.
};

inline Failure failed(std::string reason)
{
    return {std::move(reason)};
}

inline Failure failedWithErrno(const std::string &what, int error = errno)
{
    return {what + ": " + std::strerror(error)};
}

// Holds a value, or the reason why there is none.
template <typename T = void> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure why) : m_reason(std::move(why.reason)) {}

    explicit operator bool() const { return m_value.has_value(); }
    T &operator*() { return *m_value; }
    const T &operator*() const { return *m_value; }
    T *operator->() { return &*m_value; }
    const T *operator->() const { return &*m_value; }
    const std::string &reason() const { return m_reason; }

private:
    std::optional<T> m_value;
    std::string m_reason;
};

template <> class Result<void> {
public:
    Result() = default;
    Result(Failure why) : m_failed(true), m_reason(std::move(why.reason)) {}

    explicit operator bool() const { return !m_failed; }
    const std::string &reason() const { return m_reason; }

private:
    bool m_failed = false;
    std::string m_reason;
};

template <typename T> T takeValue(Result<T> &held)
{
    return std::move(*held);
}
inline void takeValue(Result<void> &) {}

} // namespace boxhost

// Evaluates to the result's value, or returns its failure from the calling function.
#define TRY(...)                                                                                   \
    __extension__({                                                                                \
        auto tried_ = (__VA_ARGS__);                                                               \
        if (!tried_)                                                                               \
            return ::boxhost::failed(tried_.reason());                                             \
        ::boxhost::takeValue(tried_);                                                              \
    })
