/*
 * Builds each scenario as a name, a number of runs and a closure; nothing is written or started
 * until the closure is called with a Setup. To open a window, a closure has prepareRun() write the
 * shell script and the command line, starts boxhost, and waits for a line or a file that marks the
 * point to time. The idle scenarios compare two samples of /proc instead. The scripts and the
 * marker file in varDir are shared and rewritten from run to run, so two runs must not overlap.
 */
#include "scenarios.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "childprocess.h"
#include "idlecrowd.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Must hold no single quote, since the scripts put it between single quotes. The constants below
// are built from it and so have to follow it.
const std::string sentence = "a line of what the connection script prints, some sixty bytes";
const std::string quietScript = "echo '" + sentence + "'; sleep 60";
const std::string waitForOutput = "wait-text " + sentence;
// The last step of a run that the bench inspects and then terminates.
const std::string stayOpen = "sleep 60000";
// What the line awaited after a "dump" step begins with. Its arrival tells the bench that the
// steps before the dump are done.
const std::string dumpPrefix = "{";
constexpr int idleSeconds = 5;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void writeFile(const fs::path &path, const std::string &content)
{
    fs::create_directories(path.parent_path());
    // The flush brings out a write error, such as a full disk, while the stream can still be
    // tested; the destructor would swallow it.
    if (!(std::ofstream(path) << content << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}

// Returns the file's name within the /var directory. An existing file is reused.
std::string makeTextFile(const Setup &in, int kib, const std::string &separator)
{
    // The name is the key for reuse: 64 and "\n" give "64k-lines", any other separator gives
    // "64k-one-line". A third kind of separator would need a name of its own.
    std::string name = std::to_string(kib) + (separator == "\n" ? "k-lines" : "k-one-line");
    if (!fs::exists(fs::path(in.varDir) / name)) {
        const std::size_t size = static_cast<std::size_t>(kib) * 1024;
        std::string text;
        while (text.size() < size)
            text += sentence + separator;
        // Cuts the last sentence to reach the exact size. For 1 KiB, 17 pieces of 62 bytes make
        // 1054, cut to 1024, so the text ends in mid-sentence without a separator.
        text.resize(size);
        writeFile(fs::path(in.varDir) / name, text);
    }
    // The bare name, because the bench reaches the file under varDir and the script reaches it
    // under /var.
    return name;
}

// Installs script as both of the plugins' scripts and returns boxhost's command line.
std::vector<std::string> prepareRun(const Setup &in, const std::string &plugin,
                                    const std::string &script,
                                    const std::vector<std::string> &steps,
                                    const std::vector<std::string> &options = {})
{
    for (const char *name : {"gprs_script.sh", "gprsdemand_script.sh"}) {
        const fs::path path = fs::path(in.varDir) / "script" / name;
        writeFile(path, "#!/bin/sh\n" + script + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }
    std::vector<std::string> argv = {in.buildTree + "/boxhost", "--var", in.varDir};
    argv.insert(argv.end(), options.begin(), options.end());
    for (const std::string &step : steps)
        argv.insert(argv.end(), {"--step", step});
    // The plugin comes last, behind the options and one --step pair for each step.
    argv.push_back(in.buildTree + "/plugins/gprs_" + plugin + ".so");
    return argv;
}

std::string waitForScriptExit(const std::string &plugin)
{
    return plugin == "connect" ? "wait-hidden abort" : "wait-shown close";
}

// Works on a process's directory and on a thread's, as both hold a status file. Matching at the
// line's start keeps "voluntary_ctxt_switches" from finding the nonvoluntary line, and stod()
// stops before the unit: "VmHWM: 5120 kB" gives 5120. A process that is gone throws instead of
// counting as zero.
double statusField(const fs::path &procDir, const std::string &field)
{
    std::ifstream status(procDir / "status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    throw std::runtime_error("no " + field + " in " + procDir.string());
}

fs::path procDirOf(pid_t pid)
{
    return fs::path("/proc") / std::to_string(pid);
}

struct Activity {
    double wakeups = 0;
    double cpuMs = 0;
};

// Totals since the threads began, so only the difference between two calls means anything, and
// only while the same threads live.
Activity activityOf(const std::vector<pid_t> &pids)
{
    Activity sum;
    for (const pid_t pid : pids)
        for (const fs::path &thread : fs::directory_iterator(procDirOf(pid) / "task")) {
            // The first number in schedstat is the time spent on a CPU, in nanoseconds.
            double nanoseconds = 0;
            if (!(std::ifstream(thread / "schedstat") >> nanoseconds))
                throw std::runtime_error("no schedstat in " + thread.string());
            sum.cpuMs += nanoseconds / 1e6;
            sum.wakeups += statusField(thread, "voluntary_ctxt_switches");
        }
    return sum;
}

// Sleeps a second at a time, so that the bench's own process can serve as the baseline.
Sample watchIdle(const std::vector<pid_t> &pids)
{
    const Activity before = activityOf(pids);
    for (int second = 0; second < idleSeconds; ++second)
        ::sleep(1);
    const Activity after = activityOf(pids);
    // Turns totals into rates: 10 more wake-ups over the 5 seconds give 2 per second.
    return {{wakeupsPerSecond, (after.wakeups - before.wakeups) / idleSeconds},
            {cpuMsPerSecond, (after.cpuMs - before.cpuMs) / idleSeconds}};
}

Sample timeFirstLine(const std::vector<std::string> &argv, const std::string &prefix)
{
    // The caller has already written the scripts, so the interval covers starting the process up
    // to its first matching line. It is read before boxhost is destroyed, which keeps the
    // termination out.
    const auto start = Clock::now();
    ChildProcess boxhost(argv);
    boxhost.awaitLineStartingWith(prefix);
    return {{milliseconds, millisecondsSince(start)}};
}

Sample timeClose(const Setup &in, const std::string &script,
                 const std::vector<std::string> &options = {})
{
    ChildProcess boxhost(
        prepareRun(in, "connect", script, {waitForOutput, "dump", "press green"}, options));
    boxhost.awaitLineStartingWith(dumpPrefix);
    // The dump's line shows that the window is up and holds the script's text, so the start is not
    // counted, only the press and the exit.
    const auto start = Clock::now();
    boxhost.awaitSuccessfulExit();
    return {{milliseconds, millisecondsSince(start)}};
}

} // namespace

// An odd number of runs makes the median one of the measured values, not the mean of two.
Scenario startWindow(const std::string &plugin)
{
    return {"start/" + plugin, 101, [=](const Setup &in) {
                return timeFirstLine(prepareRun(in, plugin, "echo started", {"dump", stayOpen}),
                                     dumpPrefix);
            }};
}

Scenario printVersion()
{
    return {"start/version", 101, [](const Setup &in) {
                return timeFirstLine({in.buildTree + "/boxhost", "--var", in.varDir, "--version"},
                                     "boxhost ");
            }};
}

Scenario closeBeside(int idleProcesses, Leftovers left)
{
    const bool daemon = left == Leftovers::killADaemon;
    // A daemon leaves the script's process group, so only --kill-leftovers ends it, and it finds
    // the daemon by scanning /proc. The script waits until the daemon has its own session: a
    // close before that would kill it with the script's group, and scan nothing.
    const std::string script =
        daemon ? "rm -f /var/daemon\n"
                 "setsid sh -c 'touch /var/daemon; exec sleep 600' < /dev/null > /dev/null 2>&1 &\n"
                 "while [ ! -e /var/daemon ]; do sleep 0.01; done\n" +
                     quietScript
               : quietScript;
    const std::vector<std::string> options =
        daemon ? std::vector<std::string>{"--kill-leftovers"} : std::vector<std::string>{};
    // The name has to tell apart whatever changes the run, because registerOnce() skips a name it
    // has seen: "close/beside0" and "close/beside0/daemon" are two scenarios.
    return {"close/beside" + std::to_string(idleProcesses) + (daemon ? "/daemon" : ""), 31,
            [=](const Setup &in) {
                const IdleCrowd crowd(idleProcesses);
                // Starting the crowd empties the CPU's caches, so the first close is a warm-up.
                timeClose(in, script, options);
                return timeClose(in, script, options);
            }};
}

Scenario closeDuringFlood()
{
    // yes never ends by itself, so the output is still pouring in when the button is pressed.
    return {"close/flood", 31,
            [](const Setup &in) { return timeClose(in, "yes '" + sentence + "'"); }};
}

Scenario flood(int mib)
{
    return {"flood/" + std::to_string(mib), 21, [=](const Setup &in) -> Sample {
                const auto argv =
                    prepareRun(in, "connect", "exec cat /var/" + makeTextFile(in, mib * 1024, "\n"),
                               {waitForScriptExit("connect"), "dump", stayOpen});
                // Started after prepareRun(), as making a file of 64 MiB would swamp the figure.
                const auto start = Clock::now();
                ChildProcess boxhost(argv);
                boxhost.awaitLineStartingWith(dumpPrefix);
                const double elapsed = millisecondsSince(start);
                // Read after the time is taken, and while the last step still keeps boxhost alive;
                // its /proc entries vanish with it.
                double peakKiB = 0;
                for (const pid_t pid : boxhost.ownProcesses())
                    peakKiB += statusField(procDirOf(pid), "VmHWM");
                return {{milliseconds, elapsed}, {peakMiB, peakKiB / 1024}};
            }};
}

Scenario floodThroughCat(int mib)
{
    return {"flood/cat" + std::to_string(mib), 21, [=](const Setup &in) -> Sample {
                // The path outside boxhost, where /var is not varDir. It is passed to sh as $0, so
                // it needs no quoting within the command.
                const std::string file = in.varDir + "/" + makeTextFile(in, mib * 1024, "\n");
                const auto start = Clock::now();
                ChildProcess({"/bin/sh", "-c", "cat \"$0\" | cat > /dev/null", file})
                    .awaitSuccessfulExit();
                return {{milliseconds, millisecondsSince(start)}};
            }};
}

Scenario floodToItsEnd(int mib, ChildProcess::Output to)
{
    const bool terminal = to == ChildProcess::Output::terminal;
    return {std::string("flood/end") + (terminal ? "/terminal" : "/headless") + std::to_string(mib),
            21, [=](const Setup &in) -> Sample {
                const fs::path end = fs::path(in.varDir) / "flooded";
                // A marker left by the previous run would end the wait at once.
                fs::remove(end);
                // Without steps, boxhost shows the screen on the terminal.
                const std::vector<std::string> steps =
                    terminal ? std::vector<std::string>{} : std::vector<std::string>{stayOpen};
                const auto argv = prepareRun(in, "connect",
                                             "cat /var/" + makeTextFile(in, mib * 1024, "\n") +
                                                 "\ntouch /var/flooded\nexec sleep 60",
                                             steps);
                const auto start = Clock::now();
                ChildProcess boxhost(argv, to);
                boxhost.drainUntilFileExists(end);
                return {{milliseconds, millisecondsSince(start)}};
            }};
}

Scenario idleWindow()
{
    return {"idle/window", 3, [](const Setup &in) {
                ChildProcess boxhost(
                    prepareRun(in, "connect", quietScript, {waitForOutput, "dump", stayOpen}));
                boxhost.awaitLineStartingWith(dumpPrefix);
                // The pause keeps the start and the timer's ticks off the interval's edges.
                ::usleep(300'000);
                // ownProcesses() is asked only now, when the window is up, and the same pids serve
                // both samples.
                return watchIdle(boxhost.ownProcesses());
            }};
}

Scenario idleSleepLoop()
{
    // The bench's own sleeps are the load: five of them in 5 seconds come to about one wake-up per
    // second.
    return {"idle/sleep", 3, [](const Setup &) { return watchIdle({::getpid()}); }};
}

Scenario paint(const std::string &plugin, int kib, const std::string &separator)
{
    const std::string name = "paint/" + plugin + std::to_string(kib);
    return {name + (separator == "\n" ? "" : "oneLine"), 11, [=](const Setup &in) -> Sample {
                constexpr int snapshots = 5;
                const std::string snapshot = "snapshot " + in.varDir + "/../paint.png";
                // The first snapshot loads the painter and its font, so it is not timed.
                std::vector<std::string> steps = {waitForScriptExit(plugin), snapshot, "dump"};
                // Five snapshots stand between the two dumps, so the time between the dumps' lines
                // is theirs.
                steps.insert(steps.end(), snapshots, snapshot);
                steps.insert(steps.end(), {"dump", stayOpen});
                ChildProcess boxhost(prepareRun(
                    in, plugin, "exec cat /var/" + makeTextFile(in, kib, separator), steps));
                boxhost.awaitLineStartingWith(dumpPrefix);
                const auto start = Clock::now();
                // Waits for the second dump, the first having been consumed above. 50 ms between
                // them would give 10 ms a snapshot.
                boxhost.awaitLineStartingWith(dumpPrefix);
                return {{milliseconds, millisecondsSince(start) / snapshots}};
            }};
}

} // namespace bench
