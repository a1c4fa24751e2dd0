// ScopedEnv: one environment variable set (or removed) for as long as the object lives, then
// restored, so that a test leaves the environment as it found it.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
public:
    // Sets name to value; with no value, removes it.
    ScopedEnv(std::string name, const std::optional<std::string> &value);
    // Leaves name as it is for now (for code that sets it by itself), to restore it later.
    explicit ScopedEnv(std::string name);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace testsupport
