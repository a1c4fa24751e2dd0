// A stand-in for the C library's catalogue lookup (dcgettext) in the program tests. The plugins
// resolve it to this definition first, since the test executable exports it.
#pragma once

namespace programtest {

// While set, every catalogue lookup yields a null pointer.
extern bool lookupsYieldNothing;

} // namespace programtest
