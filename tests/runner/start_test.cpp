// A start that fails leaves nothing behind and says why on standard error; one that succeeds hands
// no descriptor to children.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runnerfixture.h"

namespace {

// The lowest descriptor number that is free.
int lowestFreeFd()
{
    const std::set<int> fds = RunnerTest::openFds();
    int fd = 0;
    while (fds.count(fd))
        ++fd;
    return fd;
}

std::set<int> listedFds(const std::string &listing)
{
    std::set<int> fds;
    std::istringstream in(listing);
    for (int fd; in >> fd;)
        fds.insert(fd);
    return fds;
}

// What descriptor fd of this process refers to, as /proc shows it ("pipe:[1234]").
std::string fdTarget(int fd)
{
    char target[256] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string("?");
}

// What the host writes to standard error while call runs, taken into sink (a descriptor opened
// beforehand, so that the call may run under any descriptor limit).
std::string standardErrorOf(int sink, int standardError, const std::function<void()> &call)
{
    ::ftruncate(sink, 0);
    ::lseek(sink, 0, SEEK_SET);
    ::dup2(sink, STDERR_FILENO);
    call();
    ::dup2(standardError, STDERR_FILENO);
    std::string text(4096, '\0');
    const ssize_t n = ::pread(sink, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

} // namespace

using RunnerStart = RunnerTest;

TEST_F(RunnerStart, AFailedStartLeavesNothingBehindAndNeverSignals)
{
    {
        // One start outside the limit first: a sanitizer meeting a type for the first time
        // needs descriptors of its own to check it.
        eConsoleAppContainer warmUp("true");
        Recorder seen;
        seen.attach(warmUp);
        ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
    }
    const int sink = ::memfd_create("stderr", MFD_CLOEXEC);
    const int standardError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    ASSERT_GE(sink, 0);
    ASSERT_GE(standardError, 0);
    const std::set<int> before = settledFds();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowest = lowestFreeFd();
    int failures = 0;
    // From no descriptor to spare up to enough for a start: every partial failure on the way
    // must clean up after itself.
    for (int spare = 0; spare <= 12; ++spare) {
        SCOPED_TRACE(spare);
        rlimit low = saved;
        low.rlim_cur = static_cast<rlim_t>(lowest) + spare;
        std::unique_ptr<eConsoleAppContainer> app;
        const std::string said = standardErrorOf(sink, standardError, [&] {
            ::setrlimit(RLIMIT_NOFILE, &low);
            app = std::make_unique<eConsoleAppContainer>("echo started");
            ::setrlimit(RLIMIT_NOFILE, &saved);
        });

        Recorder seen;
        seen.attach(*app);
        if (app->running()) {
            EXPECT_EQ(said, "");
            EXPECT_GT(app->getPid(), 0);
            ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
            continue;
        }
        ++failures;
        // One line: the command, and why it could not start.
        const std::string opening = "boxhost: cannot start 'echo started': ";
        EXPECT_EQ(said.rfind(opening, 0), 0u) << said;
        EXPECT_GT(said.size(), opening.size() + 1) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        EXPECT_EQ(app->getPid(), -1);
        for (int which : {0, 1, 2})
            EXPECT_EQ(app->getFd(which), -1);
        app->kill(); // must not reach pid 0 or -1: this test would end with it
        runUntil([] { return false; }, 100);
        EXPECT_EQ(seen.signals, 0);
        app.reset();
        EXPECT_EQ(openFds(), before);
    }
    EXPECT_GT(failures, 0);
    EXPECT_EQ(settledFds(), before);
    ::close(standardError);
    ::close(sink);
}

TEST_F(RunnerStart, ChildrenInheritNoDescriptorOfTheHost)
{
    // A descriptor opened carelessly, without close-on-exec.
    const int careless = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(careless, 0);
    const std::set<int> before = openFds();

    eConsoleAppContainer held("echo ready; sleep 30");
    Recorder seenHeld;
    seenHeld.attach(held);
    ASSERT_TRUE(runUntil([&] { return seenHeld.has("ready"); }));
    std::set<int> opened;
    for (int fd : openFds())
        if (!before.count(fd))
            opened.insert(fd);
    EXPECT_GE(opened.size(), 4u); // three pipes and the pidfd
    for (int fd : opened)
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;

    // A child of another container sees its three pipes and nothing else.
    eConsoleAppContainer lister("ls /proc/$$/fd");
    Recorder seenLister;
    seenLister.attach(lister);
    ASSERT_TRUE(runUntil([&] { return seenLister.exited(); }));
    EXPECT_EQ(listedFds(seenLister.outputAtExit), (std::set<int>{0, 1, 2}));

    // A child started behind the runner's back (system()) keeps the careless descriptor but
    // gets none of the container's. Targets, not numbers: the shell may hold copies of its
    // own descriptors while it redirects.
    const std::string listing = ::testing::TempDir() + "runner-fds-" + std::to_string(::getpid());
    ASSERT_EQ(std::system(("ls -l /proc/$$/fd > '" + listing + "'").c_str()), 0);
    std::stringstream text;
    text << std::ifstream(listing).rdbuf();
    std::remove(listing.c_str());
    EXPECT_NE(text.str().find(" " + std::to_string(careless) + " -> /dev/null"), std::string::npos);
    for (int fd : opened) {
        const std::string target = fdTarget(fd);
        EXPECT_EQ(text.str().find(target), std::string::npos)
            << "descriptor " << fd << " " << target;
    }

    held.kill();
    ASSERT_TRUE(runUntil([&] { return seenHeld.exited(); }));
    ::close(careless);
}
