#pragma once

#include <sys/types.h>

#include <vector>

namespace bench {

// Sleeping processes that make the machine's process table large while the object lives.
class idleCrowd {
public:
    // Returns once all of them have started.
    explicit idleCrowd(int size);
    ~idleCrowd() { killAll(); }
    idleCrowd(const idleCrowd &) = delete;
    idleCrowd &operator=(const idleCrowd &) = delete;

private:
    void killAll();

    std::vector<pid_t> m_pids;
};

} // namespace bench
