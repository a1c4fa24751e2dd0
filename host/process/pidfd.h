// glibc 2.36 declares the pidfd calls without C linkage, so C++ must include them from here.
#pragma once

#include <fcntl.h>
#include <signal.h>

extern "C" {
#include <sys/pidfd.h>
}
