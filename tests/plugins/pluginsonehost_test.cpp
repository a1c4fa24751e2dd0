// What the plugins' windows share as the host sees them: their event routing, and several plugins
// loaded into one host process one after the other, each keeping its own window.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "casename.h"
#include "ewidget.h"
#include "ewidgetevent.h"
#include "hostsignals.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "windowparts.h"

using namespace testsupport;
using namespace plugintest;

namespace {

struct RoutingCase {
    std::string name;
    std::string plugin;
    int type;
    int parameter;
    int answer;
    bool reachesBase;
};

std::string eventName(int type)
{
    switch (type) {
    case eWidgetEvent::execBegin:
        return "execBegin (the loop's start)";
    case eWidgetEvent::execDone:
        return "execDone (the loop's end)";
    case eWidgetEvent::keyPressed:
        return "keyPressed";
    default:
        return "type " + std::to_string(type) + " (none the frame knows)";
    }
}

// What a case sends and expects, as a failing case prints it.
void PrintTo(const RoutingCase &c, std::ostream *out)
{
    *out << c.name << ": " << c.plugin << " sent " << eventName(c.type) << " with parameter "
         << c.parameter << ", expected to answer " << c.answer << " and "
         << (c.reachesBase ? "to pass it on to eWindow::eventHandler"
                           : "to keep it from eWindow::eventHandler");
}

class PluginRouting : public testing::TestWithParam<RoutingCase> {};

// Each event is sent twice while the window is open: a loop end that comes again finds nothing
// left to delete and still answers 1.
TEST_P(PluginRouting, AnswersAndPassesOnAsTheFrameSays)
{
    const auto &c = GetParam();
    writeLinkScript("echo 'dialling the provider'\nsleep 30 &\nwait", "echo 'link is down'");
    writeDemandScript();
    std::vector<int> answers;
    int seenByBase = 0;
    const auto run =
        runPlugin(builtPlugin(c.plugin),
                  {act("send twice",
                       [&](eWidget &window) {
                           auto watch = boxhost::baseEventSeen().connect(
                               [&](eWidget *, const eWidgetEvent &event) {
                                   if (event.type == c.type)
                                       ++seenByBase;
                               });
                           for (int i = 0; i < 2; ++i)
                               answers.push_back(window.event(eWidgetEvent(c.type, c.parameter)));
                           watch.disconnect();
                       }),
                   act("close", [](eWidget &window) { window.accept(); })});
    EXPECT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(run.returned, 0);
    EXPECT_EQ(answers, std::vector<int>(2, c.answer)) << "what the window's event() answered";
    EXPECT_EQ(seenByBase, c.reachesBase ? 2 : 0)
        << "how often the event reached eWindow::eventHandler";
}

// The libraries of the plugins the build makes, as its list names them: "gprs_connect", ...
std::vector<std::string> builtPluginTargets()
{
    std::vector<std::string> targets;
    std::istringstream list(GPRSLINK_PLUGIN_TARGETS);
    for (std::string target; std::getline(list, target, ',');)
        targets.push_back(target);
    return targets;
}

std::vector<RoutingCase> routingCases()
{
    std::vector<RoutingCase> cases;
    for (const std::string &plugin : builtPluginTargets()) {
        const std::string prefix = plugin.substr(5); // without "gprs_"
        auto add = [&](const char *what, int type, int parameter, int answer, bool base) {
            cases.push_back({prefix + what, plugin, type, parameter, answer, base});
        };
        add("LoopEnd", eWidgetEvent::execDone, 0, 1, false);
        add("KeyTheBaseIgnores", eWidgetEvent::keyPressed, rcYellow, 0, true);
        add("UnknownType", 99, 0, 0, true);
        // The base moves the focus and answers 1. The disconnect window has nothing to focus
        // while its close button is hidden.
        if (prefix != "disconnect")
            add("KeyTheBaseTakes", eWidgetEvent::keyPressed, rcDown, 1, true);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Each, PluginRouting, testing::ValuesIn(routingCases()), CaseName());

// The loop-start event cannot be sent again without starting a second script, so it is watched
// in a whole run: the host's own loop start and loop end never reach eWindow::eventHandler,
// while the key that closes the window does.
class PluginLifeCycle : public testing::TestWithParam<std::string> {};

TEST_P(PluginLifeCycle, KeepsTheLoopEventsFromTheBaseAndPassesTheKeyOn)
{
    writeLinkScript("echo 'dialling the provider'", "echo 'link is down'");
    writeDemandScript();
    std::map<int, int> seenByBase;
    auto watch = boxhost::baseEventSeen().connect(
        [&](eWidget *, const eWidgetEvent &event) { ++seenByBase[event.type]; });
    const auto run = runPlugin(builtPlugin(GetParam()), {"wait-shown close", "press green"});
    watch.disconnect();
    ASSERT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(seenByBase[eWidgetEvent::execBegin], 0);
    EXPECT_EQ(seenByBase[eWidgetEvent::execDone], 0);
    EXPECT_GE(seenByBase[eWidgetEvent::keyPressed], 1);
}

INSTANTIATE_TEST_SUITE_P(Each, PluginLifeCycle, testing::ValuesIn(builtPluginTargets()),
                         [](const auto &plugin) { return plugin.param; });

TEST(PluginsInOneHost, ConnectThenDisconnectThenConnectEachKeepItsOwnWindow)
{
    writeLinkScript("echo 'connection is up'", "echo 'link is down now'");
    std::vector<std::string> texts;
    auto read = [&](eWidget &window) { texts.push_back(statusText(window)); };

    const auto first = runPlugin(builtPlugin("gprs_connect"),
                                 {"wait-hidden abort", "dump", act("read", read), "press green"});
    const auto second = runPlugin(builtPlugin("gprs_disconnect"),
                                  {"wait-shown close", "dump", act("read", read), "press green"});
    const auto third = runPlugin(builtPlugin("gprs_connect"),
                                 {"wait-hidden abort", "dump", act("read", read), "press green"});
    for (const auto *run : {&first, &second, &third}) {
        ASSERT_TRUE(run->complete) << run->problem;
        EXPECT_EQ(run->returned, 0);
    }
    EXPECT_EQ(linkScriptCalls(), (std::vector<std::string>{"start", "stop", "start"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Status:\nconnecting.\nconnection is up\n",
                                               "Status:\ndisconnect...\nlink is down now\n",
                                               "Status:\nconnecting.\nconnection is up\n"}));
    // The connect window has its abort button and the close button beside it; the disconnect
    // window only its close button, where the connect window has abort.
    EXPECT_EQ(first.dumps.at(0)["children"].size(), 4u);
    EXPECT_EQ(second.dumps.at(0)["children"].size(), 3u);
    EXPECT_EQ(second.dumps.at(0)["children"][1]["x"], 10);
    EXPECT_EQ(third.dumps.at(0)["children"][2]["x"], 150);
}

} // namespace
