// descriptorLimit: lowers this process's soft limit on open descriptors so that not one more can
// be opened, which makes every child-process start fail; restores the limit it found on
// restore() or destruction.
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
