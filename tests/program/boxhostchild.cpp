/*
 * Runs boxhost as a child process in its own process group, with its errors in a file and its
 * output in a file or a pipe. The constructor forks and execs; exitStatus() polls for the end and
 * keeps the result in m_status, which tells the destructor whether there is still a process to
 * kill and reap.
 */
#include "boxhostchild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "processtable.h"

namespace programtest {
namespace {

void pause10ms()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

BoxhostChild::BoxhostChild(const std::vector<std::string> &args, Output out,
                           const std::function<void()> &beforeExec)
{
    std::vector<std::string> argv = testsupport::boxhostCommand();
    argv.insert(argv.end(), args.begin(), args.end());
    // These point into argv's strings, so argv must stay unchanged until execv; the list ends with
    // a null pointer, as execv requires.
    std::vector<char *> pointers;
    pointers.reserve(argv.size() + 1);
    for (auto &arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // Close-on-exec keeps the spare descriptors out of boxhost; the copies dup2 makes on stdout
    // and stderr do not inherit the flag.
    const int errFile = ::open((m_dir / "err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    int outPipe[2] = {-1, -1};
    int outTarget = -1;
    if (out == Output::toPipe) {
        if (::pipe2(outPipe, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for boxhost's output");
        outTarget = outPipe[1];
        m_outFd = outPipe[0];
    } else {
        outTarget = ::open((m_dir / "out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    }
    if (errFile < 0 || outTarget < 0)
        throw std::runtime_error("cannot set up boxhost's output");

    // Parent and child both call setpgid, so the group exists whichever runs first.
    m_pid = ::fork();
    if (m_pid == 0) {
        ::setpgid(0, 0);
        ::dup2(outTarget, STDOUT_FILENO);
        ::dup2(errFile, STDERR_FILENO);
        // Runs in the child only, after the redirection, so anything it prints lands in boxhost's
        // output.
        if (beforeExec)
            beforeExec();
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(errFile);
    ::close(outTarget);
    if (m_pid < 0)
        throw std::runtime_error("cannot start boxhost");
    ::setpgid(m_pid, m_pid);
}

BoxhostChild::~BoxhostChild()
{
    closeOut();
    // Once reaped, the pid may belong to another process, so it is left alone. The negative pid
    // kills the whole group.
    if (!m_status) {
        ::kill(-m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> BoxhostChild::exitStatus(int boundMs)
{
    if (m_status)
        return m_status;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_status;
        }
        // Checked after waitpid, so even a bound of 0 polls once.
        if (std::chrono::steady_clock::now() >= until)
            return std::nullopt;
        pause10ms();
    }
}

int BoxhostChild::pluginPid() const
{
    const auto executable = [](int pid) {
        std::error_code ignored;
        return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ignored);
    };
    // Comparing executables skips direct children that run another program, such as a shell.
    for (const boxhost::ProcessEntry &process : boxhost::processTable())
        if (process.parent == m_pid && executable(process.pid) == executable(m_pid))
            return process.pid;
    return 0;
}

std::string BoxhostChild::err() const
{
    return testsupport::readFile(m_dir / "err").value_or("");
}

std::string BoxhostChild::out() const
{
    // With Output::toPipe the constructor creates no such file; the output is read from m_outFd.
    return testsupport::readFile(m_dir / "out").value_or("");
}

void BoxhostChild::closeOut()
{
    if (m_outFd >= 0)
        ::close(m_outFd);
    // Makes a repeated call harmless, as when the destructor follows an explicit close.
    m_outFd = -1;
}

int pidIn(const std::string &file)
{
    const auto text = testsupport::readFile(file);
    return text ? std::atoi(text->c_str()) : 0;
}

} // namespace programtest
