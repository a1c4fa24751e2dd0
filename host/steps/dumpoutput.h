// Standard output of a headless run: the dump lines and nothing else. Takes descriptor 1 over as
// a private, close-on-exec descriptor, so that no process boxhost starts holds it and its reader
// sees end-of-file when boxhost exits, and points descriptor 1 at standard error for everything
// else (what the plugin's processes print). Says when the reader has gone. Owns the private
// descriptor and the watch on it.
#pragma once

#include <sigc++/connection.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "descriptor.h"

namespace boxhost {

class dumpOutput {
public:
    // readerGone runs on the main loop, once, when a write fails because nobody reads any more
    // or the descriptor (a pipe or socket) reports that its reader has closed it.
    explicit dumpOutput(std::function<void()> readerGone);
    ~dumpOutput();
    dumpOutput(const dumpOutput &) = delete;
    dumpOutput &operator=(const dumpOutput &) = delete;

    // Where dump lines go; each flush writes what it holds.
    std::ostream &stream() { return m_stream; }
    // From any thread: nothing more is written.
    void close() { m_closed = true; }

private:
    class lineBuffer : public std::streambuf {
    public:
        explicit lineBuffer(dumpOutput &owner) : m_owner(owner) {}

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char *text, std::streamsize n) override;
        int sync() override;

    private:
        dumpOutput &m_owner;
        std::string m_pending;
    };

    bool write(const std::string &text);
    void gone();

    descriptor m_fd; // the standard output given to boxhost
    std::atomic<bool> m_closed{false};
    bool m_told = false;
    std::function<void()> m_readerGone;
    lineBuffer m_buffer;
    std::ostream m_stream;
    sigc::connection m_watch;
};

} // namespace boxhost
