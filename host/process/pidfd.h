// The pidfd calls of the C library. Its header (glibc 2.36) declares them without C linkage,
// so C++ callers include it through here.
#pragma once

#include <fcntl.h>
#include <signal.h>

extern "C" {
#include <sys/pidfd.h>
}
