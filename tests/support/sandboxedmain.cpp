// The main() of every behaviour test: the test process runs under bubblewrap with a fresh
// temporary directory laid over /var, so that each test case has a /var of its own.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "sandbox.h"

namespace {

// Set for the process inside; its value is the directory that lies over /var.
constexpr const char *insideMarker = "GPRSLINK_TEST_PRIVATE_VAR";

bool onlyListing(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}

int runInsideFreshVar(int argc, char **argv)
{
    std::string pattern = std::string(g_get_tmp_dir()) + "/gprslink-var-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::cerr << "test sandbox: cannot create a directory like " << pattern << std::endl;
        return 1;
    }
    const std::string dir = name.data();

    std::vector<std::string> command = {boxhost::sandbox::executablePath()};
    command.insert(command.end(), argv + 1, argv + argc);
    // The test process dies with whoever runs it (a test runner's timeout kills only us).
    const auto outcome =
        boxhost::sandbox(dir, true).run(command, {std::string(insideMarker) + "=" + dir});

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!outcome.ran) {
        std::cerr << "test sandbox: " << outcome.error << std::endl;
        return 1;
    }
    return outcome.status;
}

} // namespace

int main(int argc, char **argv)
{
    // Listing the tests runs none, and build tools list them often: no sandbox needed.
    if (!std::getenv(insideMarker) && !onlyListing(argc, argv))
        return runInsideFreshVar(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
