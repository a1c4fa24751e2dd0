// An AT modem on a pty, for the link tests. It names its port in /var/modem/port and records its
// dialogue in /var/modem/log. Other files in /var/modem steer it while it runs:
//
//   sim, network, pin, apn, dial   the replies to AT+CPIN?, AT+CREG?, AT+CPIN=, AT+CGDCONT and
//                                  ATD, one per line. The last line repeats; "-" is no reply,
//                                  and "hold" delays the reply until the file changes.
//   off                            it answers nothing
//   online                         it is in data mode until it receives "+++"
//   operator                       a program that gets a second pty and runs the far pppd on it
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "descriptor.h"

namespace {

namespace fs = std::filesystem;
using boxhost::descriptor;

constexpr int tickMs = 20;

struct pty {
    descriptor master, slave;
    std::string path;
};

pty openRawPty()
{
    termios raw{};
    cfmakeraw(&raw);
    raw.c_cflag |= CREAD | B115200;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        std::perror("fakemodem: openpty");
        std::exit(1);
    }
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    return {descriptor(master), descriptor(slave), ttyname(slave)};
}

std::string receive(const descriptor &from)
{
    char buffer[4096];
    const ssize_t count = read(from.get(), buffer, sizeof buffer);
    return std::string(buffer, count > 0 ? count : 0);
}

void send(const descriptor &to, const std::string &bytes)
{
    if (write(to.get(), bytes.data(), bytes.size()) < 0)
        std::perror("fakemodem: write");
}

void record(const std::string &line)
{
    std::ofstream("log", std::ios::app) << line << '\n';
}

std::string nextReply(const char *file, const char *fallback)
{
    for (;; usleep(tickMs * 1000)) {
        std::ifstream in(file);
        std::string reply;
        if (!std::getline(in, reply))
            return fallback;
        if (reply == "hold")
            continue;
        std::ostringstream rest;
        if (rest << in.rdbuf())
            std::ofstream(file) << rest.str();
        return reply;
    }
}

class modem {
public:
    [[noreturn]] void run()
    {
        m_port.slave.reset();
        std::ofstream("port.new") << m_port.path;
        fs::rename("port.new", "port");
        for (;;) {
            pollfd ready[] = {{m_port.master.get(), POLLIN, 0}, {m_line.master.get(), POLLIN, 0}};
            poll(ready, 2, m_operator ? 10 * tickMs : -1);
            if (ready[1].revents & POLLIN)
                send(m_port.master, receive(m_line.master));
            else if (m_operator && waitpid(m_operator, nullptr, WNOHANG) > 0)
                operatorHungUp();
            if (ready[0].revents & POLLIN) {
                onInput(receive(m_port.master));
            } else if (ready[0].revents & POLLHUP) {
                // Nobody has the port open, which on a real one drops DTR.
                hangUp();
                usleep(tickMs * 1000);
            }
        }
    }

private:
    void onInput(const std::string &bytes)
    {
        if (m_operator)
            return send(m_line.master, bytes);
        if (fs::exists("off"))
            return;
        for (const char byte : bytes) {
            m_input += byte;
            if (fs::exists("online")) {
                if (m_input.find("+++") != std::string::npos && fs::remove("online")) {
                    m_input.clear();
                    reply("OK");
                }
                continue;
            }
            if (m_echo)
                send(m_port.master, {byte});
            if (byte != '\r')
                continue;
            if (const auto start = m_input.find("AT"); start != std::string::npos)
                execute(m_input.substr(start, m_input.size() - start - 1));
            m_input.clear();
        }
    }

    void execute(const std::string &command)
    {
        record("> " + command);
        const auto is = [&](const char *prefix) { return command.rfind(prefix, 0) == 0; };
        if (is("ATE0"))
            m_echo = false;
        if (is("AT+CPIN?")) {
            reply(nextReply("sim", "+CPIN: READY"));
        } else if (is("AT+CPIN=")) {
            const std::string verdict = nextReply("pin", "OK");
            if (verdict == "OK")
                fs::remove("sim");
            reply(verdict);
        } else if (is("AT+CREG?")) {
            reply(nextReply("network", "+CREG: 0,1"));
        } else if (is("AT+CGDCONT")) {
            reply(nextReply("apn", "OK"));
        } else if (is("ATD")) {
            const std::string result = nextReply("dial", "CONNECT");
            if (result == "CONNECT" && fs::exists("operator"))
                callOperator();
            reply(result);
        } else {
            reply("OK");
        }
    }

    void reply(const std::string &text)
    {
        if (text == "-")
            return;
        record("< " + text);
        const bool isInformation = text[0] == '+' && text.find("ERROR") == std::string::npos;
        send(m_port.master, "\r\n" + text + (isInformation ? "\r\n\r\nOK\r\n" : "\r\n"));
    }

    // Returns once the far pppd listens: a lost first LCP request would cost a 3 s retry.
    void callOperator()
    {
        m_line = openRawPty();
        m_operator = fork();
        if (m_operator == 0) {
            execl("./operator", "operator", m_line.path.c_str(), nullptr);
            _exit(127);
        }
        int discipline = 0;
        while (ioctl(m_line.slave.get(), TIOCGETD, &discipline) == 0 && discipline != N_PPP)
            usleep(tickMs * 1000);
    }

    void operatorHungUp()
    {
        m_operator = 0;
        m_line = {};
        reply("NO CARRIER");
    }

    void hangUp()
    {
        m_input.clear();
        if (!m_operator)
            return;
        kill(m_operator, SIGKILL);
        waitpid(m_operator, nullptr, 0);
        m_operator = 0;
        m_line = {};
        record("hung up");
    }

    pty m_port = openRawPty();
    pty m_line;
    pid_t m_operator = 0;
    std::string m_input;
    bool m_echo = true;
};

} // namespace

int main()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    fs::current_path("/var/modem");
    modem().run();
}
