// A plugin that ends the process, hangs or crashes, also while it is being loaded: such a run
// never passes, ends by its deadline, and says in one line what happened.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <ostream>

#include "testsupport.h"

using namespace testsupport;

namespace {

// Starts boxhost on a plugin whose misbehaviour is chosen through two environment variables, one
// read while it is loaded and one in plugin_exec. Each case fixes the exit status and the message
// that must end standard error. A separate test passes paths that are not regular files, which
// must be refused before any plugin code could run.
const std::string oddPlugin = testPlugin("oddplugin");

// A null mode or load stands for a variable without a value. The text in says omits the "boxhost:
// " prefix and the line feed, which the test adds.
struct FaultCase {
    const char *name;
    const char *mode; // ODDPLUGIN
    const char *load; // ODDPLUGIN_LOAD
    std::vector<std::string> args;
    int status;
    std::string says;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.name;
}

class FaultyPlugin : public testing::TestWithParam<FaultCase> {};

// Building a std::string from a null pointer is undefined, so null is turned into nullopt first.
std::optional<std::string> setting(const char *value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST_P(FaultyPlugin, FailsWithADocumentedStatusAndOneLine)
{
    const FaultCase &c = GetParam();
    const ScopedEnv mode("ODDPLUGIN", setting(c.mode));
    const ScopedEnv load("ODDPLUGIN_LOAD", setting(c.load));
    ScratchDir box;
    std::vector<std::string> args = {"--var", box.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(oddPlugin);

    const auto got = runBoxhost(args);
    EXPECT_FALSE(got.timedOut) << got.err;
    EXPECT_EQ(got.status, c.status) << got.err;
    // qemu-user adds a line of its own after a crash.
    const std::string said = "boxhost: " + c.says + "\n";
    // The length is compared first because the subtraction is unsigned: 5 characters of output
    // against a 40 character message would wrap to a huge offset.
    EXPECT_TRUE(got.err.size() >= said.size() &&
                got.err.compare(got.err.size() - said.size(), said.size(), said) == 0)
        << got.err;
    // First and last occurrence coincide when the prefix appears once. With no occurrence they
    // would be equal too, but the check above already demands one.
    EXPECT_EQ(got.err.find("boxhost: "), got.err.rfind("boxhost: ")) << got.err;
}

std::string exitedWith(int status)
{
    return "the plugin ended the process with exit status " + std::to_string(status) +
           " instead of returning from plugin_exec";
}

const std::vector<std::string> neverDone = {"--step", "wait-text never", "--step", "press green"};
const std::vector<std::string> closed = {"--step", "press green"};
const std::vector<std::string> repeated = {"--repeat", "3", "--step", "press green"};
// The limit of 0.5 returns in the message expected from constructorHangs, so the two must be
// changed together.
const std::vector<std::string> shortLimit = {"--timeout", "0.5", "--step", "press green"};

// An exit status of 0 from the plugin still has to give 1 from boxhost. The crash gives 139, which
// is 128 plus 11, the number of SIGSEGV.
INSTANTIATE_TEST_SUITE_P(
    Boxhost, FaultyPlugin,
    testing::Values(
        FaultCase{"exitZeroBeforeAnyStep", "exit0", nullptr, neverDone, 1, exitedWith(0)},
        FaultCase{"exitSeven", "exit7", nullptr, neverDone, 1, exitedWith(7)},
        FaultCase{"exitZeroInTheFirstOfThreeRounds", "exit0", nullptr, repeated, 1, exitedWith(0)},
        FaultCase{"exitZeroOnceTheWindowClosed", "exitLater", nullptr, closed, 1, exitedWith(0)},
        FaultCase{"constructorExits", nullptr, "exit", closed, 1, exitedWith(0)},
        FaultCase{"constructorCrashes", nullptr, "crash", closed, 139,
                  "the plugin crashed (signal SEGV)"},
        FaultCase{"constructorHangs", nullptr, "loop", shortLimit, 3,
                  "loading " + oddPlugin + " took longer than 0.5 s"}),
    CaseName());

// A FIFO would hold dlopen() until a writer came, a device would be read: neither is a plugin.
TEST(FaultyPlugin, AFileThatIsNotARegularOneIsRefusedAtOnce)
{
    ScratchDir box;
    ASSERT_EQ(::mkfifo((box / "fifo.so").c_str(), 0600), 0);
    // A FIFO, a directory and a character device, each with the same expected refusal.
    for (const std::string &plugin : {box / "fifo.so", box.path(), std::string("/dev/zero")}) {
        // With a limit of 60 s, a refusal that comes at once stands apart from a run ended by its
        // deadline, which gives status 3 in the cases above.
        const auto got =
            runBoxhost({"--var", box.path(), "--timeout", "60", "--step", "press green", plugin});
        EXPECT_FALSE(got.timedOut) << plugin;
        EXPECT_EQ(got.status, 2) << got.err;
        EXPECT_EQ(got.err, "boxhost: cannot load " + plugin + ": not a regular file\n");
    }
}

} // namespace
