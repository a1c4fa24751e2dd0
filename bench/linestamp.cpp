// The latency figure's writer: for each line read on standard input it writes one line, "tick",
// the line read, and the monotonic clock in nanoseconds taken just before the write(), so that a
// reader holding the line knows how long it took to get there. Ends with its input.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main()
{
    std::string pending;
    char in[256];
    for (;;) {
        const ssize_t got = ::read(0, in, sizeof in);
        if (got <= 0)
            return got == 0 ? 0 : 1;
        pending.append(in, static_cast<std::size_t>(got));
        std::string::size_type end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string number = pending.substr(0, end);
            pending.erase(0, end + 1);
            char line[128];
            timespec stamp{};
            ::clock_gettime(CLOCK_MONOTONIC, &stamp);
            const long long nanos = stamp.tv_sec * 1000000000LL + stamp.tv_nsec;
            const int length =
                std::snprintf(line, sizeof line, "tick %s %lld\n", number.c_str(), nanos);
            if (length <= 0 || ::write(1, line, static_cast<std::size_t>(length)) != length)
                return 1;
        }
    }
}
