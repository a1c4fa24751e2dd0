// boxhost's snapshot step: the screen as a picture at that step, written where the caller names
// it (also through the --var sandbox), or a clear failure.
#include <gtest/gtest.h>

#include <cairomm/surface.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runBoxhost;
using testsupport::ScratchDir;

// Checks only that the file decodes as a PNG of 720 by 576, not what it shows. A missing or
// damaged file makes cairomm throw; turning that into false lets the caller's expectation fail
// normally instead of an exception ending the test.
bool isScreenPicture(const std::string &path)
{
    try {
        auto picture = Cairo::ImageSurface::create_from_png(path);
        return picture->get_width() == 720 && picture->get_height() == 576;
    } catch (const std::exception &) {
        return false;
    }
}

// The snapshot stands before "press green", and the file is read only after runBoxhost has
// returned, so the picture has to outlast the run that made it.
TEST(SnapshotStep, WritesTheScreenAtThatStep)
{
    ScratchDir out;
    const std::string shot = out / "frame.png";
    const auto got = runBoxhost({"--step", "snapshot " + shot, "--step", "press green",
                                 testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(isScreenPicture(shot));
}

// The same branch keeps "snapshot /dev/null" from replacing the device.
TEST(SnapshotStep, WritesThroughALinkInsteadOfReplacingIt)
{
    ScratchDir out;
    // The link starts out dangling. Its relative target is resolved against the link's own
    // directory, so writing through it must create target.png in the scratch directory.
    fs::create_symlink("target.png", out / "link.png");
    const auto got = runBoxhost({"--step", "snapshot " + (out / "link.png"), "--step",
                                 "press green", testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, 0) << got.err;
    // is_symlink looks at the entry itself without following it, so a regular file put in the
    // link's place fails here even if its picture is good.
    EXPECT_TRUE(fs::is_symlink(out / "link.png"));
    EXPECT_TRUE(isScreenPicture(out / "target.png"));
}

TEST(SnapshotStep, NamesItsFileAsTheCallerSeesItThroughTheSandbox)
{
    // Two separate directories tell the two views apart: box goes to --var, while caller becomes
    // the working directory against which the relative snapshot path must resolve.
    ScratchDir box, caller;
    fs::create_directory(caller / "pictures");
    // As a caller of boxhost would stand there.
    const testsupport::ScopedDirectory here(caller.path());
    const auto got = runBoxhost({"--var", box.path(), "--step", "snapshot pictures/frame.png",
                                 "--step", "press green", testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_TRUE(isScreenPicture(caller / "pictures/frame.png"));
    EXPECT_TRUE(fs::is_empty(box.path())) << "drawing left something in the box (font caches?)";
}

TEST(SnapshotStep, RefusesAFileUnderVarWhichTheSandboxReplaces)
{
    ScratchDir box;
    const auto got = runBoxhost({"--var", box.path(), "--step", "snapshot /var/frame.png", "--step",
                                 "press green", testsupport::testPlugin("frameplugin")});
    // The same status as for a snapshot step without a file; a path that is accepted but cannot be
    // written gives 3.
    EXPECT_EQ(got.status, 2);
    EXPECT_NE(got.err.find("outside /var"), std::string::npos) << got.err;
    EXPECT_TRUE(fs::is_empty(box.path())) << "nothing was written into the box";
}

// The machine's font settings (here: every font a monospaced one, without antialiasing, with
// full hinting) must not reach the picture.
TEST(SnapshotStep, TheMachinesFontSettingsChangeNoPixel)
{
    ScratchDir out;
    testsupport::writeFile(out / "fonts.conf",
                           "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                           "<match target=\"pattern\"><edit name=\"family\" mode=\"assign\" "
                           "binding=\"strong\"><string>DejaVu Sans Mono</string></edit></match>\n"
                           "<match target=\"font\"><edit name=\"antialias\" mode=\"assign\">"
                           "<bool>false</bool></edit><edit name=\"hintstyle\" mode=\"assign\">"
                           "<const>hintfull</const></edit></match>\n</fontconfig>\n");
    // Runs boxhost once and decodes its picture. The status check is an EXPECT because ASSERT
    // macros need a function returning void; if no picture was written, create_from_png throws and
    // the test fails there.
    auto shoot = [&](const std::string &shot) {
        const auto got = runBoxhost({"--step", "snapshot " + shot, "--step", "press green",
                                     testsupport::testPlugin("frameplugin")});
        EXPECT_EQ(got.status, 0) << got.err;
        return Cairo::ImageSurface::create_from_png(shot);
    };
    const auto plain = shoot(out / "plain.png");
    // The lambda, called at once, limits FONTCONFIG_FILE to the second run; the plain picture has
    // been taken before the variable is set.
    const auto odd = [&] {
        const testsupport::ScopedEnv fonts("FONTCONFIG_FILE", out / "fonts.conf");
        return shoot(out / "odd.png");
    }();

    // This must hold before the comparison: memcmp takes its length from plain alone, and with
    // different strides the same offset would mean different pixels.
    ASSERT_EQ(plain->get_stride(), odd->get_stride());
    EXPECT_EQ(std::memcmp(plain->get_data(), odd->get_data(),
                          static_cast<std::size_t>(plain->get_stride() * plain->get_height())),
              0);
}

struct FailureCase {
    std::string name;
    // Handed to --step unchanged, so a case can also leave out the file name.
    std::string step;
    int status;
    // A fragment to be found anywhere in the error output, not the whole of it.
    std::string said;
};

class SnapshotFailure : public testing::TestWithParam<FailureCase> {};

// "press green" still follows the failing step, so a step that could succeed afterwards must not
// hide the failure status.
TEST_P(SnapshotFailure, IsReportedAndNamesTheFile)
{
    const auto got =
        runBoxhost({"--timeout", testsupport::timeoutArgument(5), "--step", GetParam().step,
                    "--step", "press green", testsupport::testPlugin("frameplugin")});
    EXPECT_EQ(got.status, GetParam().status) << got.err;
    EXPECT_NE(got.err.find(GetParam().said), std::string::npos) << got.err;
}

// A missing argument ends with 2, a file whose directory does not exist with 3, and the latter
// message must repeat the full path as given.
INSTANTIATE_TEST_SUITE_P(
    Step, SnapshotFailure,
    testing::Values(FailureCase{"noFile", "snapshot", 2, "snapshot needs a file"},
                    FailureCase{"unwritable", "snapshot /nonexistent/dir/frame.png", 3,
                                "cannot write the picture /nonexistent/dir/frame.png"}),
    testsupport::CaseName());

} // namespace
