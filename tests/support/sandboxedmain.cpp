// The main() of every behaviour test: the test process runs under bubblewrap with a fresh
// temporary directory laid over /var, so that each test case has a /var of its own.
#include <gtest/gtest.h>

#include <cstring>

#include "freshvarrun.h"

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

} // namespace

int main(int argc, char **argv)
{
    // Listing the tests runs none, and build tools list them often: no sandbox needed.
    if (!onlyListing(argc, argv)) {
        const int status =
            boxhost::enterFreshVar(argc, argv, insideMarker, "gprslink-var", "test sandbox");
        if (status >= 0)
            return status;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
