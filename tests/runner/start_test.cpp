// A start that fails leaves nothing behind; one that succeeds hands no descriptor to children.
#include <fcntl.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runnerfixture.h"

namespace {

// The lowest descriptor number that is free.
int lowestFreeFd()
{
    const std::set<int> fds = runnerTest::openFds();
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

} // namespace

using runnerStart = runnerTest;

TEST_F(runnerStart, aFailedStartLeavesNothingBehindAndNeverSignals)
{
    {
        // One start outside the limit first: a sanitizer meeting a type for the first time
        // needs descriptors of its own to check it.
        eConsoleAppContainer warmUp("true");
        recorder seen;
        seen.attach(warmUp);
        ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
    }
    const std::set<int> before = openFds();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowest = lowestFreeFd();
    int failures = 0;
    // From no descriptor to spare up to enough for a start: every partial failure on the way
    // must clean up after itself.
    for (int spare = 0; spare <= 12; ++spare) {
        SCOPED_TRACE(spare);
        rlimit low = saved;
        low.rlim_cur = static_cast<rlim_t>(lowest + spare);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        auto app = std::make_unique<eConsoleAppContainer>("echo started");
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

        recorder seen;
        seen.attach(*app);
        if (app->running()) {
            EXPECT_GT(app->getPid(), 0);
            ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
            continue;
        }
        ++failures;
        EXPECT_EQ(app->getPid(), -1);
        for (int which : {0, 1, 2})
            EXPECT_EQ(app->getFd(which), -1);
        app->kill(); // must not reach pid 0 or -1: this test would end with it
        EXPECT_FALSE(boxhost::reaper::instance().busy());
        runUntil([] { return false; }, 100);
        EXPECT_EQ(seen.signals, 0);
        app.reset();
        EXPECT_EQ(openFds(), before);
    }
    EXPECT_GT(failures, 0);
    EXPECT_EQ(openFds(), before);
}

TEST_F(runnerStart, childrenInheritNoDescriptorOfTheHost)
{
    // A descriptor opened carelessly, without close-on-exec.
    const int careless = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(careless, 0);
    const std::set<int> before = openFds();

    eConsoleAppContainer held("echo ready; sleep 30");
    recorder seenHeld;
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
    recorder seenLister;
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
