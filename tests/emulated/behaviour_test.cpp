// The box's plugins, as the box build made them, in the headless boxhost built for the box and
// run under the emulator, through the cases that matter for each plugin: every case runs once on
// the box and once on this PC build (boxhost and plugins), each on the same fresh /var with the
// same real scripts, and both runs must agree: the exit status, every dump line byte for byte,
// the scripts' calls and what the case leaves in /var. A difference is shown, not just counted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "casename.h"
#include "eventually.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "withoutdacoverride.h"

using namespace testsupport;
using namespace plugintest;

namespace {

// What one run gave: boxhost's exit status and dumps, the scripts' calls, and the files the case
// looks at afterwards.
struct outcome {
    int status = -1;
    std::string dumps;
    std::string err;
    std::vector<std::string> linkCalls;
    std::vector<std::string> demandCalls;
    std::string leftInVar;
};

struct behaviourCase {
    const char *name;
    const char *plugin;
    // Lays out /var for the run: the scripts and the marker.
    std::function<void()> setUp;
    std::vector<std::string> steps;
    std::vector<std::string> options = {};
    // Whether the demand script runs on after the window: what it leaves is waited for.
    bool background = false;
    // Whether the status text is the newest part of a flood: how a flood is cut into chunks,
    // each added after a line break, is the scheduler's, so only the bound and the lines kept
    // are compared (see bounded()).
    bool flood = false;
    // A file below /var whose text the case compares afterwards ("" for none).
    const char *leftFile = "";
    int exitStatus = 0;
};

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines)
        text += line + "\n";
    return text;
}

void emptyVar()
{
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/var", ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::vector<std::string> arguments(const behaviourCase &c, const std::string &plugin)
{
    std::vector<std::string> args = {"--timeout", timeoutArgument(60)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    for (const auto &step : c.steps)
        args.insert(args.end(), {"--step", step});
    args.push_back(plugin);
    return args;
}

// A flood's dumps with each label's text as what does not depend on its chunks: whether it is
// within the bound, and its newest lines, blank lines taken out.
std::string bounded(const std::string &dumps)
{
    std::istringstream in(dumps);
    std::string line, out;
    while (std::getline(in, line)) {
        auto dump = nlohmann::json::parse(line, nullptr, false);
        for (auto &child : dump["children"]) {
            if (child["class"] != "eLabel")
                continue;
            const std::string text = child["text"];
            std::string lines;
            for (char c : text)
                if (c != '\n' || (!lines.empty() && lines.back() != '\n'))
                    lines += c;
            const std::size_t kept = 32 * 1024;
            child["text"] = std::string(text.size() <= 64 * 1024 ? "within" : "over") +
                            " the bound, ending in: " +
                            lines.substr(lines.size() > kept ? lines.size() - kept : 0);
        }
        out += dump.dump() + "\n";
    }
    return out;
}

// The case on a fresh /var with one boxhost: command (the program, or the emulator and the
// program) and plugin.
outcome runCase(const behaviourCase &c, const std::vector<std::string> &command,
                const std::string &plugin, const std::vector<std::string> &environment)
{
    emptyVar();
    c.setUp();
    auto argv = command;
    const auto args = arguments(c, plugin);
    argv.insert(argv.end(), args.begin(), args.end());
    const auto got = runCommand(argv, 120, environment);
    outcome o;
    o.status = got.status;
    o.dumps = c.flood ? bounded(got.out) : got.out;
    o.err = got.err;
    // The demand window leaves its script running in the background: its call, and what the
    // case looks at, are waited for, so that nothing of this run reaches the next one.
    if (std::string(c.plugin) == "gprs_demand")
        eventually([] { return !demandScriptCalls().empty(); }, 30'000);
    if (*c.leftFile)
        eventually([&] { return static_cast<bool>(readFile(std::string("/var/") + c.leftFile)); },
                   c.background ? 30'000 : 0);
    o.linkCalls = linkScriptCalls();
    o.demandCalls = demandScriptCalls();
    if (*c.leftFile)
        o.leftInVar = readFile(std::string("/var/") + c.leftFile).value_or("(missing)");
    return o;
}

// Where two dump texts first part: the line, the place in it and a little on either side.
std::string difference(const std::string &pc, const std::string &box)
{
    const auto at = static_cast<std::size_t>(
        std::mismatch(pc.begin(), pc.end(), box.begin(), box.end()).first - pc.begin());
    if (at == pc.size() && at == box.size())
        return "no difference";
    const auto line = 1 + std::count(pc.begin(), pc.begin() + static_cast<long>(at), '\n');
    const auto from = at < 60 ? 0 : at - 60;
    const auto around = [&](const std::string &text) {
        return at >= text.size() ? "(ends here)" : nlohmann::json(text.substr(from, 120)).dump();
    };
    return "the dumps part at line " + std::to_string(line) + ", byte " + std::to_string(at) +
           " (PC " + std::to_string(pc.size()) + " bytes, box " + std::to_string(box.size()) +
           "):\n  PC:  " + around(pc) + "\n  box: " + around(box);
}

// Both runs get the same bare environment; the box's C library reads the box's own locale
// files, which only it can read.
std::vector<std::string> environment(bool box)
{
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=/"};
    if (box)
        env.push_back("LOCPATH=" BOX_LOCALES);
    return env;
}

const std::vector<std::string> emulated = {EMULATOR, "-L", BOX_ROOT, EMULATED_BOXHOST};

std::string boxPlugin(const char *name)
{
    return std::string(BOX_PLUGIN_DIR "/") + name + ".so";
}

void compare(const behaviourCase &c)
{
    const outcome pc = runCase(c, {boxhostPath()}, builtPlugin(c.plugin), environment(false));
    ASSERT_EQ(pc.status, c.exitStatus) << "on the PC:\n" << pc.err;
    ASSERT_FALSE(pc.dumps.empty()) << "the PC run dumped nothing";
    const outcome box = runCase(c, emulated, boxPlugin(c.plugin), environment(true));
    EXPECT_EQ(box.status, pc.status) << "on the box:\n" << box.err;
    EXPECT_EQ(box.dumps, pc.dumps) << difference(pc.dumps, box.dumps);
    EXPECT_EQ(joined(box.linkCalls), joined(pc.linkCalls));
    EXPECT_EQ(joined(box.demandCalls), joined(pc.demandCalls));
    EXPECT_EQ(box.leftInVar, pc.leftInVar);
}

std::function<void()> link(const std::string &start, const std::string &stop = "")
{
    return [=] { writeLinkScript(start, stop); };
}

std::function<void()> demand(const std::string &setUp, const std::string &body = "")
{
    return [=] {
        writeDemandScript(body);
        ASSERT_EQ(std::system(("mkdir -p /var/etc && " + setUp).c_str()), 0);
    };
}

// The steps of most cases: the window once the script has ended, then closed.
const std::vector<std::string> connectEnded = {"wait-hidden abort", "dump", "press green"};
const std::vector<std::string> disconnectEnded = {"wait-shown close", "dump", "press green"};

const std::string flood = "yes 'flooding the window with output' | head -c 300000";

class onTheBox : public testing::TestWithParam<behaviourCase> {};

TEST_P(onTheBox, dumpsWhatThePcDumps)
{
    compare(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    connect, onTheBox,
    testing::Values(
        behaviourCase{"liveOutput",
                      "gprs_connect",
                      link("echo 'dialling the provider'\nsleep 2\necho 'connection is up'"),
                      {"wait-text dialling", "dump", "wait-text connection is up",
                       "wait-hidden abort", "dump", "press green"}},
        behaviourCase{"fiveBytesAreNotShown", "gprs_connect", link("printf abcde"), connectEnded},
        behaviourCase{"sixBytesAreShown", "gprs_connect", link("printf abcdef"), connectEnded},
        behaviourCase{
            "abortRunsTheStopCommand",
            "gprs_connect",
            link("echo 'dialling the provider'\nexec sleep 30", "echo stopped"),
            {"wait-text dialling", "press red", "wait-hidden abort", "dump", "press green"}},
        behaviourCase{"closeAfterTheScriptEnds",
                      "gprs_connect",
                      link("echo 'link is up'\nexit 3"),
                      {"wait-hidden abort", "wait-shown close", "dump", "press green"}},
        behaviourCase{
            "textStaysBounded", "gprs_connect", link(flood), connectEnded, {}, false, true}),
    caseName());

INSTANTIATE_TEST_SUITE_P(
    disconnect, onTheBox,
    testing::Values(behaviourCase{"tenBytesAreNotShown", "gprs_disconnect",
                                  link("", "printf abcdefghij"), disconnectEnded},
                    behaviourCase{"elevenBytesAreShown", "gprs_disconnect",
                                  link("", "printf abcdefghijk"), disconnectEnded},
                    behaviourCase{"lineEndsComeOff", "gprs_disconnect",
                                  link("", "printf 'link is down\\n\\n\\n\\n'"), disconnectEnded},
                    behaviourCase{"closeOnceTheScriptEnds", "gprs_disconnect",
                                  link("", "echo 'the link is down'"), disconnectEnded},
                    behaviourCase{"closeAfterAHungStop",
                                  "gprs_disconnect",
                                  link("", "echo 'waiting for pppd to end'\nexec sleep 600"),
                                  {"wait-text waiting for pppd", "dump", "wait-shown close", "dump",
                                   "press green"}}),
    caseName());

INSTANTIATE_TEST_SUITE_P(
    demand, onTheBox,
    testing::Values(
        behaviourCase{"markerAbsent", "gprs_demand", demand("true"), {"dump", "press green"}},
        behaviourCase{"markerPresent",
                      "gprs_demand",
                      demand("touch /var/etc/.demandppp"),
                      {"dump", "press green"}},
        behaviourCase{"switchedOn",
                      "gprs_demand",
                      demand("true"),
                      {"dump", "press ok", "dump", "press green"},
                      {},
                      false,
                      false,
                      "etc/.demandppp"},
        behaviourCase{"switchedOff",
                      "gprs_demand",
                      demand("touch /var/etc/.demandppp"),
                      {"dump", "press ok", "dump", "press green"}},
        behaviourCase{
            "scriptRunsInTheBackground",
            "gprs_demand",
            demand("touch /var/etc/.demandppp", "sleep 1\necho \"$1 finished\" > /var/finished"),
            {"dump", "press green"},
            {},
            true,
            false,
            "finished"}),
    caseName());

INSTANTIATE_TEST_SUITE_P(
    options, onTheBox,
    testing::Values(behaviourCase{"connectInGerman",
                                  "gprs_connect",
                                  link("echo 'Verbindung steht'"),
                                  {"wait-hidden Abbrechen", "dump", "press green"},
                                  {"--lang", "de"}},
                    behaviourCase{"disconnectInGerman",
                                  "gprs_disconnect",
                                  link("", "echo getrennt"),
                                  {"wait-shown Schließen", "dump", "press green"},
                                  {"--lang", "de"}},
                    behaviourCase{"demandInGerman",
                                  "gprs_demand",
                                  demand("true"),
                                  {"dump", "press green"},
                                  {"--lang", "de"}},
                    behaviourCase{"repeatedThreeTimes",
                                  "gprs_connect",
                                  link("echo 'link is up'"),
                                  connectEnded,
                                  {"--repeat", "3"}}),
    caseName());

// The demand marker unreadable: the file permissions must bind boxhost as they bind the box's
// own user, so both runs are made from a child that gave up root's override of them.
TEST(onTheBoxWithPermissions, anUnreadableMarkerCountsAsAbsent)
{
    const behaviourCase c{"markerUnreadable",
                          "gprs_demand",
                          demand("touch /var/etc/.demandppp && chmod 000 /var/etc/.demandppp"),
                          {"dump", "press green"}};
    scratchDir results;
    const auto ran = runWithoutDacOverride([&] {
        const outcome pc = runCase(c, {boxhostPath()}, builtPlugin(c.plugin), environment(false));
        writeFile(results / "pc", pc.dumps + "calls:" + joined(pc.demandCalls));
        const outcome box = runCase(c, emulated, boxPlugin(c.plugin), environment(true));
        writeFile(results / "box", box.dumps + "calls:" + joined(box.demandCalls));
        return pc.status == 0 && box.status == 0 ? 0 : 1;
    });
    if (!ran.ran)
        GTEST_SKIP() << ran.problem;
    EXPECT_EQ(ran.exitCode, 0);
    const auto pc = readFile(results / "pc").value_or("");
    const auto box = readFile(results / "box").value_or("");
    EXPECT_NE(pc.find("\"checked\":false"), std::string::npos) << pc;
    EXPECT_EQ(box, pc) << difference(pc, box);
}

// --var on the box as on the PC: the scripts see only the directory laid over /var.
TEST(onTheBoxWithVar, theScriptsSeeTheDirectoryOverVar)
{
    const auto run = [](const std::vector<std::string> &command, const std::string &plugin,
                        bool box) {
        scratchDir dir;
        // One piece of output: how pieces reach the window is the scheduler's.
        writeLinkScript("ls /var/script", "", dir.path());
        auto argv = command;
        for (const char *arg : {"--var", dir.path().c_str(), "--timeout", "60", "--step",
                                "wait-hidden abort", "--step", "dump", "--step", "press green"})
            argv.push_back(arg);
        argv.push_back(plugin);
        auto got = runCommand(argv, 120, environment(box));
        return std::make_pair(got, linkScriptCalls(dir.path()));
    };
    const auto pc = run({boxhostPath()}, builtPlugin("gprs_connect"), false);
    ASSERT_EQ(pc.first.status, 0) << pc.first.err;
    EXPECT_NE(pc.first.out.find("gprs_script.sh"), std::string::npos) << pc.first.out;
    const auto box = run(emulated, boxPlugin("gprs_connect"), true);
    EXPECT_EQ(box.first.status, 0) << box.first.err;
    EXPECT_EQ(box.first.out, pc.first.out) << difference(pc.first.out, box.first.out);
    EXPECT_EQ(joined(box.second), joined(pc.second));
    EXPECT_TRUE(linkScriptCalls().empty()) << "a run reached the test's own /var";
}

struct refusal {
    const char *name;
    std::vector<std::string> args;
    const char *said;
};

class headlessOnTheBox : public testing::TestWithParam<refusal> {};

// What needs a front end is refused, as bad usage, before the plugin is loaded.
TEST_P(headlessOnTheBox, refusesWhatNeedsAFrontEnd)
{
    std::vector<std::string> args = GetParam().args;
    args.push_back(boxPlugin("gprs_connect"));
    args.insert(args.begin(), emulated.begin(), emulated.end());
    writeLinkScript("echo never");
    const auto got = runCommand(args, 60, environment(true));
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_NE(got.err.find(GetParam().said), std::string::npos) << got.err;
    EXPECT_EQ(got.out, "");
    EXPECT_TRUE(linkScriptCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    box, headlessOnTheBox,
    testing::Values(refusal{"noSteps", {}, "needs at least one --step"},
                    refusal{"window", {"--window"}, "--window: this boxhost is headless"},
                    refusal{
                        "snapshot", {"--step", "snapshot /tmp/screen.png"}, "draws no pictures"}),
    caseName());

} // namespace
