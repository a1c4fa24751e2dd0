// An AT modem on a pty, for the link tests. It names its port in /var/modem/port and records its
// dialogue in /var/modem/log. Other files in /var/modem steer it while it runs:
//
//   sim, network, pin, apn, dial   the replies to AT+CPIN?, AT+CREG?, AT+CPIN=, AT+CGDCONT and
//                                  ATD, one per line. The last line repeats; "-" is no reply,
//                                  and "hold" delays the reply until the file changes.
//   off                            it answers nothing
//   online                         it is in data mode until it receives "+++"
//   operator                       a program that gets a second pty and runs the far pppd on it;
//                                  its pid is in operator.pid while the call lasts
//
// The quirks of real modems are switches: each is on while its file exists.
//
//   double-ok      every OK comes twice
//   echo           echo that ATE0 does not stop
//   unsolicited    unsolicited result codes before and after every answer
//   slow-sim       the SIM answers AT+CPIN?, AT+CPIN= and AT+CPINR after 3 s
//   pieces         every answer comes in two pieces, the first ending inside a line, 0.3 s apart
//   tries          holds the PIN tries left, which AT+CPINR reports and a refusal counts down;
//                  without it the modem does not know AT+CPINR
//   far-silent     a call connects, but nothing answers at the far end
//   drop           holds a number of seconds: the carrier drops that long after CONNECT
//
// A far pppd killed by a signal leaves the call up without a far end, as when the network
// stops answering without dropping the carrier. A pty has no carrier line, so a drop is only
// "NO CARRIER" and the end of the far end's frames.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "descriptor.h"

namespace {

namespace fs = std::filesystem;
using boxhost::Descriptor;

constexpr int tickMs = 20;

bool isOn(const char *quirk)
{
    return fs::exists(quirk);
}

// Unsolicited result codes, in turn. One holds "OK" in its text, and none ends a line with it.
const char *const unsolicitedCodes[] = {
    "RING", "+CREG: 1", "+CIEV: 2,3", "+CMTI: \"SM\",1", "^RSSI: 17", "+CUSD: 0,\"TOP-UP OK\"",
};

struct Pty {
    Descriptor master, slave;
    std::string path;
};

Pty openRawPty()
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
    return {Descriptor(master), Descriptor(slave), ttyname(slave)};
}

std::string receive(const Descriptor &from)
{
    char buffer[4096];
    const ssize_t count = read(from.get(), buffer, sizeof buffer);
    return std::string(buffer, count > 0 ? count : 0);
}

void send(const Descriptor &to, const std::string &bytes)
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

// The number in a switch's file, or -1.
int numberIn(const char *file)
{
    int number = -1;
    std::ifstream(file) >> number;
    return number;
}

class Modem {
public:
    [[noreturn]] void run()
    {
        m_port.slave.reset();
        std::ofstream("port.new") << m_port.path;
        fs::rename("port.new", "port");
        for (;;) {
            pollfd ready[] = {{m_port.master.get(), POLLIN, 0}, {m_line.master.get(), POLLIN, 0}};
            poll(ready, 2, m_inCall ? 10 * tickMs : -1);
            if (ready[1].revents & POLLIN)
                send(m_port.master, receive(m_line.master));
            else if (m_inCall)
                watchCall();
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
                    m_inCall = false;
                    reply("OK");
                }
                continue;
            }
            if (m_echo || isOn("echo"))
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
        const bool forSim = is("AT+CPIN");
        if (forSim && isOn("slow-sim"))
            sleep(3);
        if (is("ATE0"))
            m_echo = false;
        if (is("AT+CPIN?")) {
            reply(nextReply("sim", "+CPIN: READY"));
        } else if (is("AT+CPINR")) {
            const int tries = numberIn("tries");
            reply(tries < 0 ? "ERROR" : "+CPINR: SIM PIN," + std::to_string(tries) + ",3");
        } else if (is("AT+CPIN=")) {
            const std::string verdict = nextReply("pin", "OK");
            if (verdict == "OK")
                fs::remove("sim");
            else if (verdict.find("ERROR: 16") != std::string::npos)
                countRefusal();
            reply(verdict);
        } else if (is("AT+CREG?")) {
            reply(nextReply("network", "+CREG: 0,1"));
        } else if (is("AT+CGDCONT")) {
            reply(nextReply("apn", "OK"));
        } else if (is("ATD") && simLocked()) {
            reply("+CME ERROR: 11");
        } else if (is("ATD")) {
            // A reply may begin with lines left from before, each ending in CR.
            const std::string result = nextReply("dial", "CONNECT");
            if (result.substr(result.rfind('\r') + 1) == "CONNECT")
                startCall();
            reply(result);
        } else {
            reply("OK");
        }
    }

    // What AT+CPIN? would answer, without using up a reply.
    static bool simLocked()
    {
        std::string state;
        std::getline(std::ifstream("sim"), state);
        return state.rfind("+CPIN: SIM P", 0) == 0;
    }

    // Three refusals lock the SIM until its PUK is entered.
    static void countRefusal()
    {
        const int tries = numberIn("tries");
        if (tries < 0)
            return;
        std::ofstream("tries") << std::max(tries - 1, 0);
        if (tries <= 1)
            std::ofstream("sim") << "+CPIN: SIM PUK";
    }

    void reply(const std::string &text)
    {
        if (text == "-")
            return;
        record("< " + text);
        const bool isInformation = text[0] == '+' && text.find("ERROR") == std::string::npos;
        std::string answer = "\r\n" + text + (isInformation ? "\r\n\r\nOK\r\n" : "\r\n");
        if (isOn("unsolicited"))
            answer = unsolicited() + answer + unsolicited();
        if (isOn("double-ok") && (isInformation || text == "OK"))
            answer += "\r\nOK\r\n";
        if (isOn("pieces")) {
            // As a modem that flushes its buffer half way, or a reader that is not scheduled.
            const auto half = answer.find(text) + text.size() / 2;
            send(m_port.master, answer.substr(0, half));
            usleep(15 * tickMs * 1000);
            answer.erase(0, half);
        }
        send(m_port.master, answer);
    }

    std::string unsolicited()
    {
        m_unsolicited = (m_unsolicited + 1) % std::size(unsolicitedCodes);
        return std::string("\r\n") + unsolicitedCodes[m_unsolicited] + "\r\n";
    }

    void startCall()
    {
        m_inCall = true;
        m_dropAt = std::chrono::steady_clock::now() + std::chrono::seconds(numberIn("drop"));
        if (isOn("operator") && !isOn("far-silent"))
            callOperator();
        else
            std::ofstream("online"); // The far end's silence, until the call ends.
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
        std::ofstream("operator.pid") << m_operator;
        int discipline = 0;
        while (ioctl(m_line.slave.get(), TIOCGETD, &discipline) == 0 && discipline != N_PPP)
            usleep(tickMs * 1000);
    }

    void watchCall()
    {
        int status = 0;
        if (m_operator && waitpid(m_operator, &status, WNOHANG) > 0) {
            endOperator();
            if (WIFSIGNALED(status)) {
                record("far end died");
                std::ofstream("online").flush();
                return;
            }
            return dropCarrier();
        }
        if (isOn("drop") && std::chrono::steady_clock::now() >= m_dropAt) {
            record("carrier dropped");
            dropCarrier();
        }
    }

    void dropCarrier()
    {
        hangUp();
        fs::remove("online");
        reply("NO CARRIER");
    }

    void endOperator()
    {
        m_operator = 0;
        m_line = {};
        fs::remove("operator.pid");
    }

    void hangUp()
    {
        m_input.clear();
        if (!m_inCall)
            return;
        m_inCall = false;
        fs::remove("online");
        if (m_operator) {
            kill(m_operator, SIGKILL);
            waitpid(m_operator, nullptr, 0);
            endOperator();
        }
        record("hung up");
    }

    Pty m_port = openRawPty();
    Pty m_line;
    pid_t m_operator = 0;
    bool m_inCall = false;
    std::chrono::steady_clock::time_point m_dropAt;
    std::string m_input;
    bool m_echo = true;
    std::size_t m_unsolicited = 0;
};

} // namespace

int main()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    fs::current_path("/var/modem");
    Modem().run();
}
