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
class DumpOutput {
public:
    explicit DumpOutput(std::function<void()> onReaderGone);
    ~DumpOutput() { m_watch.disconnect(); }
    DumpOutput(const DumpOutput &) = delete;
    DumpOutput &operator=(const DumpOutput &) = delete;

    Result<> writeLine(const std::string &line);

private:
    Descriptor m_fd;
    std::function<void()> m_onReaderGone;
    sigc::connection m_watch;
};

} // namespace boxhost
