# What the box offers the plugins: the oldest runtime they may require and the flash each may
# take. The box build's size report and the tests of the PowerPC plugins both hold to these.

# Highest symbol version a plugin may require from each runtime library family: glibc 2.4 and
# the C++ runtime of GCC 5 (libstdc++ of the first release with the current std::string, and a
# libgcc_s at least as old as GCC 4.2's).
set(GPRSLINK_BOX_GLIBC_CEILING 2.4)
set(GPRSLINK_BOX_GLIBCXX_CEILING 3.4.21)
set(GPRSLINK_BOX_CXXABI_CEILING 1.3.9)
set(GPRSLINK_BOX_GCC_CEILING 4.2.0)

# Each stripped plugin stays below this many bytes: 15 KiB, a kilobyte under the 16 KiB the box
# allows, so that the plugins have room to grow and the size check holds them to it.
set(GPRSLINK_BOX_PLUGIN_BUDGET 15360)
