// Empties the private /var before each test, so that the tests of this program also stand
// alone when they all run in one process (as when the program is started by hand), not only
// when each runs in a process of its own. It only ever touches a /var that is provably the
// private directory the test process was given.
#include <gtest/gtest.h>

#include <filesystem>

#include "freshvarrun.h"

namespace {

// Set by the test main for the process inside the sandbox: the directory laid over /var.
constexpr const char *privateVarVariable = "GPRSLINK_TEST_PRIVATE_VAR";

class freshVar : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override
    {
        if (!boxhost::privateVarInPlace(privateVarVariable))
            return;
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator("/var", ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new freshVar);
    return true;
}();

} // namespace
