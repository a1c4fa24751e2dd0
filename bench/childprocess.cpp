/*
 * Starts a program with both output streams on one pipe, reads that pipe by lines and collects the
 * exit. A nonzero m_pid means the child is not yet collected: awaitSuccessfulExit() clears it, and
 * the destructor signals and waits only while it is set.
 */
#include "childprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace bench {

childProcess::childProcess(const std::vector<std::string> &argv) : m_program(argv.front())
{
    std::vector<char *> arguments;
    arguments.reserve(argv.size() + 1);
    // These pointers borrow the caller's strings, which outlive the spawn.
    for (const std::string &argument : argv)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps the pipe's own descriptors out of the program; the copies made by dup2
    // lack the flag and stay open there.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const int error =
        ::posix_spawn(&m_pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    // The parent's write end is closed next on either outcome: while it stayed open, reading could
    // never reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        throw std::system_error(error, std::generic_category(), m_program);
    }
    m_output = ::fdopen(ends[0], "r");
}

childProcess::~childProcess()
{
    if (m_pid != 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    std::fclose(m_output);
}

void childProcess::awaitLineStartingWith(const std::string &prefix)
{
    char *buffer = nullptr;
    std::size_t capacity = 0;
    // At the end of the output there is no line, and the error then says "printed nothing".
    const std::string line = ::getline(&buffer, &capacity, m_output) > 0 ? buffer : "nothing";
    std::free(buffer);
    if (line.compare(0, prefix.size(), prefix) != 0)
        throw std::runtime_error(m_program + " printed " + line);
}

void childProcess::awaitSuccessfulExit()
{
    int status = -1;
    ::waitpid(m_pid, &status, 0);
    // Cleared before the status is judged, so a throw below leaves the destructor nothing to
    // signal.
    m_pid = 0;
    if (status != 0)
        throw std::runtime_error(m_program + " failed with wait status " + std::to_string(status));
}

std::vector<pid_t> childProcess::ownProcesses() const
{
    const std::string pid = std::to_string(m_pid);
    std::ifstream children("/proc/" + pid + "/task/" + pid + "/children");
    if (!children)
        throw std::runtime_error("cannot list the children of " + m_program);
    std::vector<pid_t> own = {m_pid};
    // A child that exits during the listing makes the comparison report an error here and count as
    // different, instead of throwing.
    std::error_code alreadyExited;
    for (pid_t child = 0; children >> child;)
        if (std::filesystem::equivalent("/proc/" + std::to_string(child) + "/exe", m_program,
                                        alreadyExited))
            own.push_back(child);
    return own;
}

} // namespace bench
