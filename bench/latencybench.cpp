#include "latencybench.h"

#include <glibmm/main.h>
#include <glibmm/spawn.h>

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchtable.h"
#include "containerregistry.h"
#include "driveplugin.h"
#include "eapplication.h"
#include "econsoleappcontainer.h"
#include "ewidget.h"
#include "hostsignals.h"
#include "reaper.h"
#include "step.h"

namespace bench {
namespace {

constexpr int warmUp = 50;
const char *const prefillFile = "/var/bench/prefill.bytes";

// Prints what the label is to hold already, then hands over to the writer, which answers every
// line it reads with one stamped line.
std::string answeringScript(const std::string &lineStamp)
{
    return R"sh(#!/bin/sh
[ "$1" = start ] || exit 0
bytes=$(cat /var/bench/prefill.bytes 2>/dev/null || echo 0)
[ "$bytes" -gt 0 ] && yes 'text the label holds already, one line after the other' | head -c "$bytes"
echo 'ready for ticks'
exec ')sh" +
           lineStamp + "'\n";
}

// The benchmark's thread, and so the scripts it starts, on the one CPU it runs on now: where the
// scheduler would put each script (on a core that is awake, or on an idle one that must wake
// first, which costs tens of microseconds a line) then counts for neither column. The CPUs it
// had come back at the end.
class onOneCpu {
public:
    onOneCpu()
    {
        sched_getaffinity(0, sizeof before, &before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~onOneCpu() { sched_setaffinity(0, sizeof before, &before); }
    onOneCpu(const onOneCpu &) = delete;
    onOneCpu &operator=(const onOneCpu &) = delete;

private:
    cpu_set_t before;
};

struct spread {
    double median = 0;
    double p99 = 0;
};

spread of(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

bool endsWith(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The monotonic clock in nanoseconds, the writer's clock.
long long monotonicNanos()
{
    timespec stamp{};
    ::clock_gettime(CLOCK_MONOTONIC, &stamp);
    return stamp.tv_sec * 1000000000LL + stamp.tv_nsec;
}

// Microseconds from the writer's stamp to heldAt, when text ends with the writer's whole line
// "tick number STAMP"; a negative number when it does not (yet).
double oneWay(const std::string &text, const std::string &number, long long heldAt)
{
    if (text.empty() || text.back() != '\n')
        return -1;
    const auto lineStart = text.rfind('\n', text.size() - 2);
    const std::string head = "tick " + number + " ";
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    if (text.compare(from, head.size(), head) != 0)
        return -1;
    const long long stamp = std::atoll(text.c_str() + from + head.size());
    return static_cast<double>(heldAt - stamp) / 1000.0;
}

boxhost::step parsed(const std::string &text)
{
    auto made = boxhost::step::parse(text);
    if (!made)
        throw std::logic_error(made.reason());
    return std::move(*made);
}

// Reads fd, waiting with poll(), until what was read ends with tail.
void readUntil(int fd, const std::string &tail, std::string &buffer)
{
    char chunk[65536];
    while (!endsWith(buffer, tail)) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0)
            throw std::runtime_error("the script ended early");
        if (got > 0)
            buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// The baseline: the same script, its pipes read with poll() and read(), nothing else.
class bareReader {
public:
    bareReader()
    {
        writeFile(prefillFile, "0");
        Glib::spawn_async_with_pipes("", {"/bin/sh", "-c", std::string(linkScript) + " start"},
                                     Glib::SpawnFlags::DO_NOT_REAP_CHILD,
                                     Glib::SlotSpawnChildSetup(), &m_pid, &m_in, &m_out, nullptr);
        readUntil(m_out, "ready for ticks\n", m_buffer);
    }
    ~bareReader()
    {
        ::close(m_in);
        ::close(m_out);
        ::waitpid(m_pid, nullptr, 0);
    }
    bareReader(const bareReader &) = delete;
    bareReader &operator=(const bareReader &) = delete;

    // Microseconds from the writer's stamp on its answer to number until this reader holds the
    // whole answer.
    double oneWayOf(const std::string &number)
    {
        const std::string line = number + "\n";
        if (::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("cannot write to the script");
        m_buffer.clear();
        char chunk[65536];
        for (;;) {
            pollfd ready{m_out, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                throw std::runtime_error("poll failed");
            const ssize_t got = ::read(m_out, chunk, sizeof chunk);
            const long long heldAt = monotonicNanos();
            if (got == 0)
                throw std::runtime_error("the script ended early");
            if (got > 0)
                m_buffer.append(chunk, static_cast<std::size_t>(got));
            const double micros = oneWay(m_buffer, number, heldAt);
            if (micros >= 0)
                return micros;
        }
    }

private:
    Glib::Pid m_pid = 0;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

struct trips {
    std::vector<double> window; // µs each
    std::vector<double> bare;
};

// One way to the window: a line written to the script's standard input makes the writer answer
// with a stamped line, which the window appends to its label; timed from the stamp to the
// label's change. Each takes turns with one through the bare reader, so that whatever the machine
// does meanwhile falls on both alike.
void timeOneWay(eWidget &window, bareReader &bare, int count, trips &times)
{
    const auto live = boxhost::liveContainers();
    if (live.size() != 1)
        throw std::runtime_error("the connect window runs no script");
    const int in = live.front()->getFd(0);
    eWidget *label = window.getChildren().front();
    std::string number;
    double micros = -1;
    auto watch = boxhost::treeChanged().connect([&](eWidget *widget) {
        const long long heldAt = monotonicNanos();
        if (widget == label && micros < 0)
            micros = oneWay(label->getText(), number, heldAt);
    });
    auto context = Glib::MainContext::get_default();
    for (int i = 0; i < warmUp + count; ++i) {
        number = std::to_string(i);
        const std::string line = number + "\n";
        micros = -1;
        if (::write(in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("cannot write to the script");
        while (micros < 0)
            context->iteration(true);
        const double bareMicros = bare.oneWayOf(number);
        if (i >= warmUp) {
            times.window.push_back(micros);
            times.bare.push_back(bareMicros);
        }
    }
    watch.disconnect();
}

trips oneWayTimes(const benchPaths &paths, long prefill, int count)
{
    bareReader bare;
    writeFile(prefillFile, std::to_string(prefill));
    const auto plugin = boxhost::pluginLoader::load(paths.plugin("gprs_connect"));
    if (!plugin)
        throw std::runtime_error(plugin.reason());
    trips times;
    std::vector<boxhost::step> steps;
    steps.push_back(parsed("wait-text ready for ticks"));
    steps.push_back(boxhost::step::act(
        "time one way", [&](eWidget &window) { timeOneWay(window, bare, count, times); }));
    steps.push_back(parsed("press green"));
    boxhost::stepDriver::settings how;
    how.timeoutMs = 600000;
    std::string failure;
    how.onFailure = [&failure](const std::string &message) { failure = message; };
    const auto outcome = boxhost::drivePlugin(*plugin, std::move(steps), how);
    if (!outcome.complete)
        throw std::runtime_error("latency run: " + outcome.problem);
    return times;
}

} // namespace

void latencyBench(const benchPaths &paths, std::ostream &out)
{
    writeScript(linkScript, answeringScript(paths.lineStamp));
    const onOneCpu pinned;
    eApplication application;
    benchTable table("Latency, one way: from the script's write() until the label holds the line",
                     "connect window", "bare pipe and poll()");
    struct sizeCase {
        const char *what;
        long prefill;
        int count;
    };
    const sizeCase cases[] = {
        {"label fresh", 0, 500},
        {"after 1 MiB of output", 1L << 20, 1000},
        {"after 16 MiB of output", 16L << 20, 1000},
        {"after 64 MiB of output", 64L << 20, 1000},
    };
    for (const sizeCase &c : cases) {
        const trips times = oneWayTimes(paths, c.prefill, c.count);
        const spread ours = of(times.window);
        const spread bare = of(times.bare);
        table.add(std::string("median, ") + c.what, ours.median, bare.median, "µs", 1);
        table.add(std::string("99th percentile, ") + c.what, ours.p99, bare.p99, "µs", 1);
    }
    table.note("One way: the benchmark writes a number to the script's standard input and the "
               "script's writer answers with one line carrying the monotonic clock it read just "
               "before its write(); each reader takes the clock when it holds the whole line: the "
               "connect window (in the benchmark's own process, as boxhost runs it) when its label "
               "has changed to end with it, the baseline when its read() of the same kind of "
               "script's pipe, after poll(), has returned it. The difference is the host's part: "
               "the main loop, the read, the window's slot, the label's copy of its text. The two "
               "take turns, one line each; the first 50 of each are not counted. The benchmark "
               "and both scripts run on one CPU, so that where the scheduler puts a script (a core "
               "that must first wake up costs tens of microseconds a line) counts for neither.");
    table.print(out);
}

} // namespace bench
