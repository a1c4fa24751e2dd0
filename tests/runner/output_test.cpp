// What the child writes reaches the receiver whole, in order, byte for byte.
#include <fcntl.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "runnerfixture.h"

namespace {

std::vector<std::string> linesStartingWith(const std::string &text, char prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == prefix)
            lines.push_back(line);
    return lines;
}

// A scratch directory for one test, removed with everything in it.
struct Sandbox {
    Sandbox()
    {
        std::string pattern = ::testing::TempDir() + "runner-XXXXXX";
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Sandbox()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    std::string path;
};

} // namespace

using RunnerOutput = RunnerTest;

TEST_F(RunnerOutput, EachStreamArrivesInOrder)
{
    eConsoleAppContainer app("i=0; while [ $i -lt 300 ]; do echo o$i; echo e$i >&2; "
                             "i=$((i+1)); done");
    Recorder seen;
    seen.attach(app);
    ASSERT_TRUE(app.running());
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));

    const auto out = linesStartingWith(seen.output, 'o');
    const auto err = linesStartingWith(seen.output, 'e');
    ASSERT_EQ(out.size(), 300u);
    ASSERT_EQ(err.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(out[i], "o" + std::to_string(i));
        EXPECT_EQ(err[i], "e" + std::to_string(i));
    }
}

TEST_F(RunnerOutput, ALargeWriteArrivesCompleteAcrossChunks)
{
    Sandbox box;
    ASSERT_FALSE(box.path.empty());
    // Every byte value, NUL included, in a pattern that does not repeat at chunk boundaries.
    std::string written(1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    const std::string file = box.path + "/big";
    std::ofstream(file, std::ios::binary) << written;

    eConsoleAppContainer app("cat '" + file + "'");
    Recorder seen;
    seen.attach(app);
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));

    EXPECT_GT(seen.chunks.size(), 1u);
    EXPECT_EQ(seen.outputAtExit.size(), written.size());
    EXPECT_TRUE(seen.outputAtExit == written);
}

TEST_F(RunnerOutput, AnyByteArrivesIntact)
{
    eConsoleAppContainer app("printf 'a\\000b\\377\\376\\300\\200c\\n'; printf '\\000\\000' >&2");
    Recorder seen;
    seen.attach(app);
    ASSERT_TRUE(runUntil([&] { return seen.exited() && app.getFd(1) < 0 && app.getFd(2) < 0; }));

    std::string out = seen.output;
    const std::string expected("a\0b\xff\xfe\xc0\x80"
                               "c\n",
                               9);
    // stderr's two NULs may come before or after stdout's chunk.
    const auto at = out.find(expected);
    ASSERT_NE(at, std::string::npos);
    out.erase(at, expected.size());
    EXPECT_EQ(out, std::string(2, '\0'));
}

TEST_F(RunnerOutput, StdoutAndStderrArriveInTheOrderWritten)
{
    // Back to back, as a script's echo and its error messages come; each write its own chunk
    // or not, the order must hold every time.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        eConsoleAppContainer app(
            "printf 'one\\n'; printf 'two\\n' >&2; printf 'three\\n'; printf 'four\\n' >&2");
        Recorder seen;
        seen.attach(app);
        // Three valid descriptors, stdout's and stderr's both on the output.
        EXPECT_TRUE(app.running());
        EXPECT_NE(app.getFd(1), app.getFd(2));
        ASSERT_TRUE(runUntil([&] { return seen.exited() && app.getFd(1) < 0; }));
        EXPECT_EQ(seen.output, "one\ntwo\nthree\nfour\n");
        EXPECT_EQ(app.getFd(2), -1);
    }
}

TEST_F(RunnerOutput, OutputAfterTheExitStillArrivesAndEndsAtEof)
{
    eConsoleAppContainer app("(sleep 0.3; echo late) & echo early");
    Recorder seen;
    seen.attach(app);
    ASSERT_TRUE(runUntil([&] { return seen.has("late"); }));
    EXPECT_EQ(seen.output, "early\nlate\n");
    ASSERT_EQ(seen.statuses.size(), 1u);

    // EOF comes when the background writer has gone; the pipes close then.
    ASSERT_TRUE(runUntil([&] { return app.getFd(1) < 0 && app.getFd(2) < 0; }));
    EXPECT_FALSE(app.running());
}

TEST_F(RunnerOutput, TheChildReadsItsStdinUntilItExits)
{
    eConsoleAppContainer app("read line; echo \"got $line\"");
    Recorder seen;
    seen.attach(app);
    ASSERT_TRUE(app.running());
    const std::string input = "hello\n";
    ASSERT_EQ(::write(app.getFd(0), input.data(), input.size()),
              static_cast<ssize_t>(input.size()));
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));
    EXPECT_EQ(seen.outputAtExit, "got hello\n");
    EXPECT_EQ(app.getFd(0), -1);
    EXPECT_FALSE(app.running());
}

// A receiver that runs the loop itself while it takes a chunk (as one that opens a modal window
// would) is handed the chunks that come meanwhile from within: every line arrives once, in
// order, and the exit after all of them.
TEST_F(RunnerOutput, AReceiverThatRunsTheLoopGetsEveryLineOnceInOrder)
{
    eConsoleAppContainer app("i=0; while [ $i -lt 200 ]; do echo l$i; i=$((i+1)); done");
    Recorder seen;
    int depth = 0;
    app.signalDataAvail().connect([&](const eString &chunk) {
        seen.data(chunk);
        ++depth;
        // A few rounds of the loop, as far in as the output goes.
        auto context = Glib::MainContext::get_default();
        for (int round = 0; round < 3 && depth < 20; ++round)
            context->iteration(false);
        --depth;
    });
    app.signalAppClosed().connect(sigc::mem_fun(seen, &Recorder::closed));
    ASSERT_TRUE(runUntil([&] { return seen.exited(); }));

    const auto lines = linesStartingWith(seen.outputAtExit, 'l');
    ASSERT_EQ(lines.size(), 200u) << seen.outputAtExit;
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(lines[i], "l" + std::to_string(i));
    EXPECT_EQ(seen.statuses.size(), 1u);
}
