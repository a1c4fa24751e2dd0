/*
 * Starts Xvfb as a child, learns from a pipe which display number it chose, and ends it on request
 * or on destruction. The constructor either leaves m_pid and m_name set or throws. A positive
 * m_pid means there is a server to end, and stop resets it, so stopping twice is harmless.
 */
#include "xvfbdisplay.h"

#include <glibmm/spawn.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace windowtest {
namespace {

constexpr int startBoundMs = 20000;
constexpr int endBoundMs = 5000;

// Reaps pid within boundMs; false when it has not exited by then.
bool reapedWithin(int pid, int boundMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, which counts as ended.
        if (got == pid || (got < 0 && errno == ECHILD))
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

XvfbDisplay::XvfbDisplay(int width, int height)
{
    // The server writes its display number, once it accepts clients, on this pipe.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    const int writeEnd = ready[1];
    const std::vector<std::string> argv = {
        "Xvfb",      "-displayfd", std::to_string(writeEnd),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    Glib::Pid pid = 0;
    try {
        Glib::spawn_async(
            "", argv,
            Glib::SpawnFlags::SEARCH_PATH | Glib::SpawnFlags::DO_NOT_REAP_CHILD |
                Glib::SpawnFlags::STDOUT_TO_DEV_NULL | Glib::SpawnFlags::STDERR_TO_DEV_NULL,
            [writeEnd] {
                fcntl(writeEnd, F_SETFD, 0); // the server's, across exec
                setpgid(0, 0);
            },
            &pid);
    } catch (const Glib::Error &error) {
        close(ready[0]);
        close(ready[1]);
        throw std::runtime_error(std::string("cannot start Xvfb: ") + error.what());
    }
    m_pid = pid;
    // With the parent's copy closed, a server that dies early ends the pipe, and the read below
    // returns at once instead of waiting out the bound.
    close(ready[1]);

    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(startBoundMs);
    for (;;) {
        // Recomputed for each byte, so the bound covers the whole number. Reading "7\n" byte by
        // byte gives "7", and the name ":7".
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd watch{ready[0], POLLIN, 0};
        if (left <= 0 || poll(&watch, 1, static_cast<int>(left)) <= 0)
            break;
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        // A constructor that throws gets no destructor call, so the child must be ended here.
        kill(m_pid, SIGKILL);
        reapedWithin(m_pid, endBoundMs);
        throw std::runtime_error("Xvfb did not come up");
    }
    m_name = ":" + number;
}

XvfbDisplay::~XvfbDisplay()
{
    stop();
}

void XvfbDisplay::stop()
{
    if (m_pid <= 0)
        return;
    // SIGTERM lets the server remove its lock file and socket. SIGKILL follows only after five
    // seconds.
    kill(m_pid, SIGTERM);
    if (!reapedWithin(m_pid, endBoundMs)) {
        kill(m_pid, SIGKILL);
        reapedWithin(m_pid, endBoundMs);
    }
    m_pid = -1;
}

} // namespace windowtest
