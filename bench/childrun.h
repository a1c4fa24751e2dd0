// One program run by a benchmark as a child process and timed from the moment it is started:
// when its first line of output arrives and when it ends. Owns the child: a run that is dropped
// before wait() is killed and collected.
#pragma once

#include <string>
#include <vector>

namespace bench {

class childRun {
public:
    struct ended {
        int status = -1;    // the wait status
        double seconds = 0; // from the start to the exit
        long peakKiB = 0;   // the largest resident size of the child or of a child it collected
    };

    // Starts argv (argv[0] a path) now, with standard input from /dev/null and standard error
    // shared; standard output is a pipe when lineOut is set, else /dev/null. Throws
    // std::runtime_error when it cannot start.
    explicit childRun(const std::vector<std::string> &argv, bool lineOut = false);
    ~childRun();
    childRun(const childRun &) = delete;
    childRun &operator=(const childRun &) = delete;

    int pid() const { return m_pid; }
    // Blocks until standard output ends; seconds from the start to its first line feed, or a
    // negative number when there was none. The rest is read too: a reader that goes away would
    // end boxhost's run.
    double firstLine();
    // Blocks until the child exits and collects it.
    ended wait();
    // The same, for at most boundSeconds: a child still running then is killed and collected,
    // and std::runtime_error says how long it was given.
    ended wait(double boundSeconds);

private:
    int m_pid = -1;
    int m_out = -1;
    bool m_collected = false;
    double m_startedAt = 0;
};

// Seconds on a steady clock, for differences.
double now();

} // namespace bench
