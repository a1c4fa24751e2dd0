// DescriptorLimit: lowers this process's soft limit on open descriptors so that only two more can
// be opened: room for one pipe, as the sanitizers' memory checks need, but not for the three
// pipes of a child process, whose start then fails. Restores the limit it found on restore() or
// destruction.
#pragma once

#include <sys/resource.h>

namespace plugintest {

class DescriptorLimit {
public:
    // Lowers the limit at once; throws std::runtime_error when it cannot.
    DescriptorLimit();
    ~DescriptorLimit();
    DescriptorLimit(const DescriptorLimit &) = delete;
    DescriptorLimit &operator=(const DescriptorLimit &) = delete;

    // Puts the limit back as it was; later calls do nothing.
    void restore();

private:
    rlimit m_saved{};
    bool m_lowered = false;
};

} // namespace plugintest
