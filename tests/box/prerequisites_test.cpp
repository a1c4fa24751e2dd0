// A box build on a build machine that lacks tools fails at configure, with one message that names
// every Debian package to install.
#include <gtest/gtest.h>

#include <filesystem>

#include "runcommand.h"
#include "scratchdir.h"

namespace fs = std::filesystem;

namespace {

TEST(BuildMachine, LackingToolsFailConfigureNamingTheirPackages)
{
    testsupport::ScratchDir dir;
    // Only what the configure step needs before its own check: the generator and the compiler.
    const std::string bin = dir / "bin";
    fs::create_directory(bin);
    for (const char *tool :
         {BOX_NINJA, "/usr/bin/powerpc-linux-gnu-g++", "/usr/bin/powerpc-linux-gnu-strip"})
        fs::create_symlink(tool, fs::path(bin) / fs::path(tool).filename());
    // CMake looks in the system's directories whatever PATH says; these hide them.
    const auto configure = box::runProgram(
        {BOX_CMAKE, "-S", BOX_SOURCE_DIR, "-B", dir / "tree", "-G", "Ninja",
         ("-DCMAKE_TOOLCHAIN_FILE=" BOX_SOURCE_DIR "/cmake/toolchain-powerpc-linux-gnu.cmake"),
         ("-DCMAKE_SYSTEM_IGNORE_PATH=/usr/bin;/bin;/usr/sbin;/sbin;/usr/local/bin;"
          "/usr/include;/usr/include/sigc++-3.0")},
        {"PATH=" + bin, "CXXFLAGS=", "LDFLAGS="});
    EXPECT_NE(configure.status, 0);
    std::string message = configure.err;
    // CMake breaks the message into lines.
    for (auto &c : message)
        if (c == '\n')
            c = ' ';
    for (const char *package : {"pkgconf", "gettext", "libsigc++-3.0-dev"})
        EXPECT_NE(message.find(package), std::string::npos) << package << " in\n" << configure.err;
    EXPECT_NE(message.find("make deps-box"), std::string::npos) << configure.err;
}

} // namespace
