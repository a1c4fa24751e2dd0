#include "childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace bench {

namespace {

// Drops what is there to read from fd, waiting at most timeoutMs for it. False at end of file.
bool drainOnce(int fd, int timeoutMs)
{
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0)
        return true;
    char buffer[65536];
    return ::read(fd, buffer, sizeof buffer) > 0;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &argv, Output to)
    : m_program(argv.front())
{
    std::vector<char *> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string &argument : argv)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);

    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable)
        if (to == Output::pipe || std::string(*variable).rfind("TERM=", 0) != 0)
            variables.emplace_back(*variable);
    if (to == Output::terminal)
        variables.emplace_back("TERM=xterm-256color");
    std::vector<char *> environment;
    environment.reserve(variables.size() + 1);
    for (std::string &variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int reading = -1;
    int writing = -1;
    char terminalName[64] = "";
    if (to == Output::terminal) {
        winsize size{};
        size.ws_row = 40;
        size.ws_col = 100;
        if (::openpty(&reading, &writing, terminalName, nullptr, &size) != 0)
            throw std::system_error(errno, std::generic_category(), "openpty");
        ::fcntl(reading, F_SETFD, FD_CLOEXEC);
        ::close(writing);
        // Opened after setsid(), the terminal becomes the new session's controlling terminal.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminalName, O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    } else {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        reading = ends[0];
        writing = ends[1];
        posix_spawn_file_actions_adddup2(&actions, writing, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, writing, STDERR_FILENO);
    }
    const int error = ::posix_spawn(&m_pid, arguments[0], &actions, &attributes, arguments.data(),
                                    environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (to == Output::pipe)
        ::close(writing);
    if (error != 0) {
        ::close(reading);
        throw std::system_error(error, std::generic_category(), m_program);
    }
    m_output = ::fdopen(reading, "r");
}

ChildProcess::~ChildProcess()
{
    if (m_pid != 0) {
        ::kill(m_pid, SIGTERM);
        // On a full terminal or pipe, the program would wait for us as we wait for it.
        while (::waitpid(m_pid, nullptr, WNOHANG) == 0)
            drainOnce(::fileno(m_output), 10);
    }
    std::fclose(m_output);
}

void ChildProcess::drainUntilFileExists(const std::string &path)
{
    while (!std::filesystem::exists(path))
        if (!drainOnce(::fileno(m_output), 1))
            throw std::runtime_error(m_program + " ended before " + path + " was there");
}

void ChildProcess::awaitLineStartingWith(const std::string &prefix)
{
    char *buffer = nullptr;
    std::size_t capacity = 0;
    const std::string line = ::getline(&buffer, &capacity, m_output) > 0 ? buffer : "nothing";
    std::free(buffer);
    if (line.compare(0, prefix.size(), prefix) != 0)
        throw std::runtime_error(m_program + " printed " + line);
}

void ChildProcess::awaitSuccessfulExit()
{
    int status = -1;
    ::waitpid(m_pid, &status, 0);
    m_pid = 0;
    if (status != 0)
        throw std::runtime_error(m_program + " failed with wait status " + std::to_string(status));
}

std::vector<pid_t> ChildProcess::ownProcesses() const
{
    const std::string pid = std::to_string(m_pid);
    std::ifstream children("/proc/" + pid + "/task/" + pid + "/children");
    if (!children)
        throw std::runtime_error("cannot list the children of " + m_program);
    std::vector<pid_t> own = {m_pid};
    std::error_code alreadyExited;
    for (pid_t child = 0; children >> child;)
        if (std::filesystem::equivalent("/proc/" + std::to_string(child) + "/exe", m_program,
                                        alreadyExited))
            own.push_back(child);
    return own;
}

} // namespace bench
