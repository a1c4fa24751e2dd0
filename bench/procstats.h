// What /proc tells about a running process from outside: how often its threads were switched
// out (each wake-up of an idle process costs at least one switch), how long they ran, and its peak
// resident memory. Reads only; owns nothing.
#pragma once

#include <string>

namespace bench {

struct schedSample {
    long long switches = 0; // voluntary and involuntary context switches, all threads
    long long runNs = 0;    // time spent on a CPU, all threads
    int threads = 0;
};

// The sums over every thread of pid now; all zero when pid is gone.
schedSample sampleSched(int pid);
// VmHWM of pid in KiB (peak resident memory), or 0 when it cannot be read.
long peakKiB(int pid);
// One line about this machine: CPU model, cores, memory, kernel.
std::string machineLine();

} // namespace bench
