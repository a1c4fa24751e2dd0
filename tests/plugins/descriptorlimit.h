// descriptorLimit: lowers this process's soft limit on open descriptors so that only two more can
// be opened: room for one pipe, as the sanitizers' memory checks need, but not for the three
// pipes of a child process, whose start then fails. Restores the limit it found on restore() or
// destruction.
#pragma once

#include <sys/resource.h>

namespace plugintest {

class descriptorLimit {
public:
    // Lowers the limit at once; throws std::runtime_error when it cannot.
    descriptorLimit();
    ~descriptorLimit();
    descriptorLimit(const descriptorLimit &) = delete;
    descriptorLimit &operator=(const descriptorLimit &) = delete;

    // Puts the limit back as it was; later calls do nothing.
    void restore();

private:
    rlimit saved{};
    bool lowered = false;
};

} // namespace plugintest
