// boxhost's snapshot step: the screen as a picture at that step, written where the caller names
// it (also through the --var sandbox), or a clear failure.
#include <gtest/gtest.h>

#include <cairomm/surface.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runBoxhost;
using testsupport::scratchDir;

bool isScreenPicture(const std::string &path)
{
    try {
        auto picture = Cairo::ImageSurface::create_from_png(path);
        return picture->get_width() == 720 && picture->get_height() == 576;
    } catch (const std::exception &) {
        return false;
    }
}

// Runs the test with its working directory in dir, as a caller of boxhost would stand there.
class inDirectory {
public:
    explicit inDirectory(const std::string &dir) : previous(fs::current_path())
    {
        fs::current_path(dir);
    }
    ~inDirectory() { fs::current_path(previous); }

private:
    fs::path previous;
};

TEST(snapshotStep, WritesTheScreenAtThatStep)
{
    scratchDir out;
    const std::string shot = out / "frame.png";
    const auto got = runBoxhost({"--step", "snapshot " + shot, "--step", "press green",
                                 testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(isScreenPicture(shot));
}

TEST(snapshotStep, NamesItsFileAsTheCallerSeesItThroughTheSandbox)
{
    scratchDir box, caller;
    fs::create_directory(caller / "pictures");
    inDirectory here(caller.path());
    const auto got = runBoxhost({"--var", box.path(), "--step", "snapshot pictures/frame.png",
                                 "--step", "press green", testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(isScreenPicture(caller / "pictures/frame.png"));
}

TEST(snapshotStep, RefusesAFileUnderVarWhichTheSandboxReplaces)
{
    scratchDir box;
    const auto got = runBoxhost({"--var", box.path(), "--step", "snapshot /var/frame.png", "--step",
                                 "press green", testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, 2);
    EXPECT_NE(got.err.find("outside /var"), std::string::npos) << got.err;
    EXPECT_TRUE(fs::is_empty(box.path())) << "nothing was written into the box";
}

struct failureCase {
    std::string name;
    std::string step;
    int status;
    std::string said;
};

class snapshotFailure : public testing::TestWithParam<failureCase> {};

TEST_P(snapshotFailure, IsReportedAndNamesTheFile)
{
    const auto got = runBoxhost({"--timeout", "5", "--step", GetParam().step, "--step",
                                 "press green", testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, GetParam().status) << got.err;
    EXPECT_NE(got.err.find(GetParam().said), std::string::npos) << got.err;
}

INSTANTIATE_TEST_SUITE_P(
    step, snapshotFailure,
    testing::Values(failureCase{"noFile", "snapshot", 2, "snapshot needs a file"},
                    failureCase{"unwritable", "snapshot /nonexistent/dir/frame.png", 3,
                                "cannot write the picture /nonexistent/dir/frame.png"}),
    testsupport::caseName());

} // namespace
