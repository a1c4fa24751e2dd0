// The demo box as make demo runs it: a fault it does not know is refused, and boxhost's output log
// keeps each run under a header of its own, one line per message of the scripts.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "terminalrun.h"

namespace {

using terminaltest::shows;
using terminaltest::TerminalRun;

class Demo : public TerminalRun {};

TEST_F(Demo, AFaultTheDemoDoesNotKnowIsRefusedNamingTheKnownOnes)
{
    start("connect", {"DEMO_FAULT=nosignal"});
    auto &tty = terminal();
    ASSERT_TRUE(tty.waitForText("the demo knows no DEMO_FAULT=nosignal")) << tty.lastScreen;
    ASSERT_TRUE(tty.waitForText("it knows nosim nonet hang")) << tty.lastScreen;
    EXPECT_FALSE(shows(tty.lastScreen, "checking the modem")) << "nothing was dialled";
    tty.sendKeys({"g"});
    EXPECT_EQ(exitStatus(), 0) << tty.lastScreen;
}

TEST_F(Demo, TheLogKeepsEveryRunUnderItsHeaderOneLinePerMessage)
{
    const std::regex header(R"(=== boxhost gprs_connect\.so, \d{4}-\d\d-\d\d \d\d:\d\d:\d\d .*, )"
                            R"(process \d+ ===\n)");
    start("connect", {"DEMO_FAULT=hang"});
    ASSERT_TRUE(terminal().waitForText("dialling")) << terminal().lastScreen;
    terminal().sendKeys({"r"}); // the stop script reports to the log
    ASSERT_TRUE(terminal().waitFor([&](const std::string &) {
        return shows(log(), "GPRS: disconnected\n");
    })) << log();
    EXPECT_TRUE(shows(log(), "GPRS: hanging up the link ...\nGPRS: disconnected\n")) << log();
    // A key typed while the stop script still runs is dropped: green once close is offered.
    ASSERT_TRUE(terminal().waitForText("close window")) << terminal().lastScreen;
    terminal().sendKeys({"g"});
    ASSERT_EQ(exitStatus(), 0) << terminal().lastScreen;
    const std::string first = log();

    start("connect", {"DEMO_FAULT=hang"});
    ASSERT_TRUE(terminal().waitForText("dialling")) << terminal().lastScreen;
    terminal().sendKeys({"Escape"});
    ASSERT_EQ(exitStatus(), 0) << terminal().lastScreen;
    const std::string both = log();
    EXPECT_EQ(both.rfind(first, 0), 0u) << "the first run's part is kept:\n" << both;
    const auto headers = std::distance(std::sregex_iterator(both.begin(), both.end(), header),
                                       std::sregex_iterator());
    EXPECT_EQ(headers, 2) << both;
}

} // namespace
