// `cmake --install` of the PC build gives a boxhost that needs nothing from the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "testsupport.h"

using namespace testsupport;

namespace {

TEST(InstalledBoxhost, FindsItsLibrariesAndCataloguesUnderAnyPrefix)
{
    const ScratchDir dir;
    const auto installed =
        runCommand({CMAKE_PROGRAM, "--install", BUILD_DIR, "--prefix", dir / "first"});
    ASSERT_EQ(installed.status, 0) << installed.err;
    const std::string prefix = dir / "moved here";
    std::filesystem::rename(dir / "first", prefix);

    // The script runs below boxhost's child, and records what that has loaded.
    writeScript("/var/script/gprs_script.sh", "#!/bin/sh\n"
                                              "p=$PPID\n"
                                              "grep -q gprs_connect /proc/$p/maps ||\n"
                                              "    p=$(cut -d' ' -f4 /proc/$p/stat)\n"
                                              "cat /proc/$p/maps > /var/maps\n");
    const auto got =
        runCommand({prefix + "/bin/boxhost", "--lang", "de", "--step", "wait-hidden Abbrechen",
                    "--step", "snapshot " + (dir / "s.png"), "--step", "press green",
                    prefix + "/" PLUGIN_DIR "/gprs_connect.so"});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(readFile(dir / "s.png"));
    const std::string maps = readFile("/var/maps").value_or("");
    EXPECT_NE(maps.find("libboxhost-classes"), std::string::npos) << maps;
    EXPECT_EQ(maps.find(BUILD_DIR), std::string::npos) << maps;

    // The manual page is written by hand, so it could fall behind --help.
    const std::string manual = readFile(prefix + "/share/man/man1/boxhost.1").value_or("");
    std::istringstream help(runBoxhost({"--help"}).out);
    for (std::string word; help >> word;) {
        if (word.rfind("--", 0) != 0)
            continue;
        std::string escaped;
        for (const char c : word.substr(0, word.find_first_of(".,")))
            escaped += c == '-' ? "\\-" : std::string(1, c);
        EXPECT_NE(manual.find(escaped), std::string::npos) << word << " is not in boxhost(1)";
    }
}

} // namespace
