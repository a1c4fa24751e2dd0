#include "latencybench.h"

#include <glibmm/main.h>
#include <glibmm/spawn.h>

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchtable.h"
#include "childrun.h"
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

// Prints what the label is to hold already, then answers every line it reads with one line.
const char *const answeringScript = R"sh(#!/bin/sh
[ "$1" = start ] || exit 0
bytes=$(cat /var/bench/prefill.bytes 2>/dev/null || echo 0)
[ "$bytes" -gt 0 ] && yes 'text the label holds already, one line after the other' | head -c "$bytes"
echo 'ready for ticks'
while read n; do echo "tick $n"; done
)sh";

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

    // Microseconds from writing line to reading its answer.
    double roundTrip(const std::string &line)
    {
        m_buffer.clear();
        const double start = now();
        if (::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("cannot write to the script");
        readUntil(m_out, "tick " + line, m_buffer);
        return (now() - start) * 1e6;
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

// The window's round trips: a line written to the script's standard input comes back as output,
// which the window appends to its label; timed from the write to the label's change. Each takes
// turns with one through the bare reader, so that whatever the machine does meanwhile falls on
// both alike.
void timeRoundTrips(eWidget &window, bareReader &bare, int count, trips &times)
{
    const auto live = boxhost::liveContainers();
    if (live.size() != 1)
        throw std::runtime_error("the connect window runs no script");
    const int in = live.front()->getFd(0);
    eWidget *label = window.getChildren().front();
    std::string expected;
    bool arrived = false;
    auto watch = boxhost::treeChanged().connect([&](eWidget *widget) {
        if (widget == label && endsWith(label->getText(), expected))
            arrived = true;
    });
    auto context = Glib::MainContext::get_default();
    for (int i = 0; i < warmUp + count; ++i) {
        expected = "tick " + std::to_string(i) + "\n";
        const std::string line = std::to_string(i) + "\n";
        arrived = false;
        const double start = now();
        if (::write(in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("cannot write to the script");
        while (!arrived)
            context->iteration(true);
        const double micros = (now() - start) * 1e6;
        const double bareMicros = bare.roundTrip(line);
        if (i >= warmUp) {
            times.window.push_back(micros);
            times.bare.push_back(bareMicros);
        }
    }
    watch.disconnect();
}

trips roundTrips(const benchPaths &paths, long prefill, int count)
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
        "time round trips", [&](eWidget &window) { timeRoundTrips(window, bare, count, times); }));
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
    writeScript(linkScript, answeringScript);
    const onOneCpu pinned;
    eApplication application;
    benchTable table("Latency: a line the script writes, until the label holds it",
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
        const trips times = roundTrips(paths, c.prefill, c.count);
        const spread ours = of(times.window);
        const spread bare = of(times.bare);
        table.add(std::string("median, ") + c.what, ours.median, bare.median, "µs", 1);
        table.add(std::string("99th percentile, ") + c.what, ours.p99, bare.p99, "µs", 1);
    }
    table.note("Each round trip: the benchmark writes a number to the script's standard input and "
               "the script answers with one line, which the connect window (in the benchmark's "
               "own process, as boxhost runs it) appends to its label; the baseline reads the "
               "same script's answer with poll() and read() and does nothing with it. Both "
               "columns include the script's own reaction; the difference is the host's part: "
               "the main loop, the read, the window's slot, the label's copy of its text. The two "
               "take turns, one round trip each; the first 50 of each are not counted. The "
               "benchmark and both scripts run on one CPU, so that where the scheduler puts a "
               "script (a core that must first wake up costs tens of microseconds a line) counts "
               "for neither.");
    table.print(out);
}

} // namespace bench
