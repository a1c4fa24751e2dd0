// Starts a program (an emulator and the box program it runs) inside a fresh, private /var of
// its own, as every test process has one: the emulator starts threads before the box program's
// main, which can then no longer enter a mount namespace itself, and takes this one instead.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "freshvarrun.h"

int main(int argc, char **argv)
{
    std::string error;
    if (!boxhost::enterFreshVar(error)) {
        std::fprintf(stderr, "emulated run: %s; running nothing\n", error.c_str());
        return 1;
    }
    if (argc < 2) {
        std::fputs("usage: emulated_run PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "emulated run: cannot start %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
