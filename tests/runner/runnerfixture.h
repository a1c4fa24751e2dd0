// Real child processes on a real main loop: what a container emitted, how to wait for it with a
// bound, and how to look at process groups and descriptors from outside.
#pragma once

#include <gtest/gtest.h>

#include <glibmm/main.h>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "eapplication.h"
#include "econsoleappcontainer.h"
#include "processcontrol.h"
#include "processtable.h"
#include "waitscale.h"

// Everything one container emitted, in order.
struct Recorder : sigc::trackable {
    void attach(eConsoleAppContainer &container)
    {
        container.signalDataAvail().connect(sigc::mem_fun(*this, &Recorder::data));
        container.signalAppClosed().connect(sigc::mem_fun(*this, &Recorder::closed));
    }
    void data(const eString &chunk)
    {
        chunks.push_back(chunk);
        output += chunk;
        ++signals;
    }
    void closed(int status)
    {
        statuses.push_back(status);
        outputAtExit = output;
        ++signals;
    }
    bool exited() const { return !statuses.empty(); }
    bool has(const std::string &text) const { return output.find(text) != std::string::npos; }

    std::vector<std::string> chunks;
    std::string output;
    std::string outputAtExit;
    std::vector<int> statuses;
    int signals = 0;
};

class RunnerTest : public ::testing::Test {
public:
    // Runs the main loop until done() holds, for at most limitMs; returns done().
    static bool runUntil(const std::function<bool()> &done, int limitMs = 5000)
    {
        bool expired = false;
        auto guard = Glib::signal_timeout().connect(
            [&expired] {
                expired = true;
                return false;
            },
            testsupport::scaledMs(limitMs));
        // Some conditions (a process gone) come with no event of the loop: look now and then.
        auto tick = Glib::signal_timeout().connect([] { return true; }, 10);
        auto context = Glib::MainContext::get_default();
        while (!done() && !expired)
            context->iteration(true);
        tick.disconnect();
        guard.disconnect();
        return done();
    }

    // No process of the group runs any more, and none waits for this process to reap it.
    // (Zombies that wait for init to reap them are init's, and init may take its time.)
    static bool groupGone(int pgid)
    {
        if (::kill(-pgid, 0) == -1 && errno == ESRCH)
            return true;
        bool found = false;
        for (const boxhost::ProcessEntry &process : boxhost::processTable())
            if (process.group == pgid && (process.alive() || process.parent == ::getpid()))
                found = true;
        return !found;
    }

    // pid is no unreaped child of ours (no zombie waits for us).
    static bool reaped(int pid)
    {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == -1 &&
               errno == ECHILD;
    }

    // Waits, without running the loop and without reaping, until child pid has exited, for at
    // most limitMs; what it wrote is then all waiting in the pipes.
    static bool exitedUnseen(int pid, int limitMs = 5000)
    {
        const int fd = ::pidfd_open(pid, 0);
        pollfd exit{fd, POLLIN, 0};
        const bool exited = fd >= 0 && ::poll(&exit, 1, testsupport::scaledMs(limitMs)) == 1;
        ::close(fd);
        return exited;
    }

    // The descriptors this process has open.
    static std::set<int> openFds()
    {
        std::set<int> fds;
        DIR *dir = ::opendir("/proc/self/fd");
        const int own = ::dirfd(dir);
        while (const dirent *entry = ::readdir(dir))
            if (entry->d_name[0] != '.' && std::stoi(entry->d_name) != own)
                fds.insert(std::stoi(entry->d_name));
        ::closedir(dir);
        return fds;
    }

protected:
    void TearDown() override
    {
        // A deleted container's pipe is drained from the loop until its writers are gone. It must
        // not show up in the next case's descriptors.
        settledFds();
    }

    // A container's output pipe is the only one that is non-blocking.
    static int outputPipes()
    {
        int pipes = 0;
        struct stat info {};
        for (const int fd : openFds())
            pipes += ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode) &&
                     (::fcntl(fd, F_GETFL) & O_NONBLOCK);
        return pipes;
    }
    // Runs the loop until no deleted container's pipe is left, then lists the descriptors.
    std::set<int> settledFds() const
    {
        EXPECT_TRUE(runUntil([this] { return outputPipes() == m_pipesBefore; }))
            << "something that the case started still holds a pipe";
        return openFds();
    }

    const int m_pipesBefore = outputPipes();
    eApplication m_loop; // the host's main loop on the default context, as in boxhost
};
