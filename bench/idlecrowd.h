#pragma once

#include <sys/types.h>

#include <vector>

namespace bench {

// Sleeping processes that make the machine's process table large while the object lives.
class IdleCrowd {
public:
    // Returns once all of them have started.
    explicit IdleCrowd(int size);
    ~IdleCrowd() { killAll(); }
    IdleCrowd(const IdleCrowd &) = delete;
    IdleCrowd &operator=(const IdleCrowd &) = delete;

private:
    void killAll();

    std::vector<pid_t> m_pids;
};

} // namespace bench
