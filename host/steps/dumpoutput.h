#pragma once

#include <sigc++/connection.h>

#include <functional>
#include <string>

#include "descriptor.h"
#include "result.h"

namespace boxhost {

// Reserves standard output for the dumps. It moves the stream to a close-on-exec descriptor and
// points descriptor 1 at standard error. So a script can neither write between the dumps nor keep
// their reader waiting after boxhost has exited.
class dumpOutput {
public:
    explicit dumpOutput(std::function<void()> onReaderGone);
    ~dumpOutput() { m_watch.disconnect(); }
    dumpOutput(const dumpOutput &) = delete;
    dumpOutput &operator=(const dumpOutput &) = delete;

    result<> writeLine(const std::string &line);

private:
    descriptor m_fd;
    std::function<void()> m_onReaderGone;
    sigc::connection m_watch;
};

} // namespace boxhost
