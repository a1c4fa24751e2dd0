// Runs each case on the PC and on every emulated target, each with its own build of boxhost and
// the plugins. The exit status, the dumps, the scripts' calls and the files left must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "casename.h"
#include "eventually.h"
#include "freshvarrun.h"
#include "systemscripts.h"
#include "testsupport.h"
#include "withoutdacoverride.h"

using namespace testsupport;
using namespace plugintest;

namespace {

// A build of boxhost and the plugins.
struct Platform {
    // A command prefix, not just a path: the PC has the binary alone, a target has its emulate
    // program first. The binary stays last, which is why back() names the platform in failure
    // messages.
    std::vector<std::string> boxhost;
    std::string pluginDir;
};

Platform thePc()
{
    // parent_path cuts the file name off again, so only the directory counts and "any" need not be
    // a real plugin.
    return {{boxhostPath()}, std::filesystem::path(builtPlugin("any")).parent_path()};
}

std::vector<Platform> emulatedTargets()
{
    std::vector<Platform> targets;
    // The macro expands inside the braces, so it has to be a comma-separated list of strings, one
    // build directory for each target.
    for (const std::string dir : {EMULATED_BUILD_DIRS})
        targets.push_back({{dir + "/emulate", dir + "/boxhost"}, dir + "/plugins"});
    return targets;
}

ProcessResult run(const Platform &on, const std::vector<std::string> &args, const char *plugin)
{
    auto argv = on.boxhost;
    // The plugin's path goes last, after all options and steps.
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(on.pluginDir + "/" + plugin + ".so");
    return runCommand(argv, 120, std::vector<std::string>{"PATH=/usr/bin:/bin", "HOME=/"});
}

// What one run left behind. compare() holds every field of a target against the PC's except err,
// which only explains a failure.
struct Outcome {
    int status = -1;
    std::string dumps;
    std::string err;
    std::vector<std::string> linkCalls;
    std::vector<std::string> demandCalls;
    std::string leftInVar;
};

struct BehaviourCase {
    const char *name;
    const char *plugin;
    // Writes the scripts and the marker into /var.
    std::function<void()> setUp;
    std::vector<std::string> steps;
    std::vector<std::string> options = {};
    // The demand script outlives the window, so leftFile is waited for.
    bool background = false;
    // The scheduler decides how a flood is cut into chunks, so see bounded() for what is compared.
    bool flood = false;
    // A file below /var to compare afterwards, or "".
    const char *leftFile = "";
    // Checked on the PC run alone; the targets are then compared with the PC's status.
    int exitStatus = 0;
};

std::vector<std::string> arguments(const BehaviourCase &c)
{
    // The case's own options go before the steps, and each step gets its own --step.
    // connectInGerman becomes --timeout, its value, --lang de, --step "wait-hidden Abbrechen",
    // --step dump, --step "press green".
    std::vector<std::string> args = {"--timeout", timeoutArgument(60)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    for (const auto &step : c.steps)
        args.insert(args.end(), {"--step", step});
    return args;
}

// Replaces each label's text with whether it is within the limit, and its newest non-blank lines.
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
            // A line end is kept only after a character that is not one, which drops leading and
            // repeated line ends: "\n\na\n\nb" becomes "a\nb".
            for (char c : text)
                if (c != '\n' || (!lines.empty() && lines.back() != '\n'))
                    lines += c;
            // Half the limit, so that two runs that trimmed their text at different places still
            // share this tail. With 40000 bytes in lines, the first 7232 are cut and 32768 remain.
            // The limit itself is judged on the untouched text, blank lines included.
            const std::size_t kept = 32 * 1024;
            child["text"] = std::string(text.size() <= 64 * 1024 ? "within" : "over") +
                            " the bound, ending in: " +
                            lines.substr(lines.size() > kept ? lines.size() - kept : 0);
        }
        out += dump.dump() + "\n";
    }
    return out;
}

// Runs the case in a new /var that only the calling thread and its children see.
Outcome runCase(const BehaviourCase &c, const Platform &on)
{
    // This must come before setUp, so that the scripts and the marker land in the new /var. It
    // also needs a thread of its own, which compare() provides. An exception thrown here travels
    // through the future and comes out of get().
    if (const auto var = boxhost::mountFreshVar(); !var)
        throw std::runtime_error(var.reason());
    c.setUp();
    const auto got = run(on, arguments(c), c.plugin);
    Outcome o;
    o.status = got.status;
    o.dumps = c.flood ? bounded(got.out) : got.out;
    o.err = got.err;
    // The demand window runs its script in the background.
    if (std::string(c.plugin) == "gprs_demand")
        eventually([] { return !demandScriptCalls().empty(); }, 30'000);
    // A file that the window itself writes gets no waiting time, while one from a background
    // script may take up to 30'000. The result of the wait is not used: a file that never came is
    // recorded as "(missing)" below.
    if (*c.leftFile)
        eventually([&] { return static_cast<bool>(readFile(std::string("/var/") + c.leftFile)); },
                   c.background ? 30'000 : 0);
    o.linkCalls = linkScriptCalls();
    o.demandCalls = demandScriptCalls();
    // "(missing)" keeps an absent file apart from an empty one, which reads as "". Cases without a
    // leftFile leave the field empty on every platform.
    if (*c.leftFile)
        o.leftInVar = readFile(std::string("/var/") + c.leftFile).value_or("(missing)");
    return o;
}

// Describes the first difference between two dumps.
std::string difference(const std::string &pc, const std::string &box)
{
    // The four-iterator mismatch stops at the end of the shorter text, so when one dump is the
    // beginning of the other, the position equals the shorter size.
    const auto at = static_cast<std::size_t>(
        std::mismatch(pc.begin(), pc.end(), box.begin(), box.end()).first - pc.begin());
    if (at == pc.size() && at == box.size())
        return "no difference";
    const auto line = 1 + std::count(pc.begin(), pc.begin() + static_cast<long>(at), '\n');
    // Up to 60 bytes before the difference and 120 in all: a difference at byte 100 shows bytes 40
    // to 159, one at byte 10 starts from 0.
    const auto from = at < 60 ? 0 : at - 60;
    const auto around = [&](const std::string &text) {
        // Dumping the excerpt as a JSON string escapes line ends and quotes, so each side stays on
        // one line of the message.
        return at >= text.size() ? "(ends here)" : nlohmann::json(text.substr(from, 120)).dump();
    };
    return "the dumps differ at line " + std::to_string(line) + ", byte " + std::to_string(at) +
           " (PC " + std::to_string(pc.size()) + " bytes, box " + std::to_string(box.size()) +
           "):\n  PC:  " + around(pc) + "\n  box: " + around(box);
}

// Runs the case on all platforms at once, so that their waits overlap. Returns the PC's outcome.
Outcome compare(const BehaviourCase &c)
{
    const auto start = [&](const Platform &on) {
        // launch::async forces a new thread, which runCase needs for its private /var; a deferred
        // run would mount it in the thread that calls get(). The case and the platform are copied
        // into the call, so the thread holds no reference to either.
        return std::async(std::launch::async, runCase, c, on);
    };
    const auto targets = emulatedTargets();
    std::vector<std::future<Outcome>> runs;
    runs.reserve(targets.size());
    for (const auto &target : targets)
        runs.push_back(start(target));

    // The PC's outcome is the reference, so it is collected first while the targets go on running.
    // If get() throws here, the futures in runs still wait for their threads as they are
    // destroyed.
    Outcome pc = start(thePc()).get();
    EXPECT_EQ(pc.status, c.exitStatus) << "on the PC:\n" << pc.err;
    // Without this, platforms that all dumped nothing would count as agreeing.
    EXPECT_FALSE(pc.dumps.empty()) << "the PC run dumped nothing";
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i].boxhost.back());
        const Outcome box = runs[i].get();
        EXPECT_EQ(box.status, pc.status) << box.err;
        // A plain EXPECT_EQ would print both dumps in full; this prints only the place where they
        // part.
        EXPECT_TRUE(box.dumps == pc.dumps) << difference(pc.dumps, box.dumps);
        EXPECT_EQ(box.linkCalls, pc.linkCalls);
        EXPECT_EQ(box.demandCalls, pc.demandCalls);
        EXPECT_EQ(box.leftInVar, pc.leftInVar);
    }
    return pc;
}

std::function<void()> link(const std::string &start, const std::string &stop = "")
{
    // Captured by value, because the function runs later, in the case's thread, when the arguments
    // are gone.
    return [=] { writeLinkScript(start, stop); };
}

std::function<void()> demand(const std::string &setUp, const std::string &body = "")
{
    return [=] {
        writeDemandScript(body);
        // The shell is a child of the case's thread, so it writes into that run's /var. setUp has
        // to be a valid command after &&: "true" leaves just the empty directory, so no marker
        // exists. A failed assertion only leaves this lambda; the case itself goes on and is
        // reported as failed.
        ASSERT_EQ(std::system(("mkdir -p /var/etc && " + setUp).c_str()), 0);
    };
}

// The steps of most cases: the window once the script has ended, then closed.
const std::vector<std::string> connectEnded = {"wait-hidden abort", "dump", "press green"};
// The disconnect cases wait for the close button to appear, where the connect cases wait for the
// abort button to go.
const std::vector<std::string> disconnectEnded = {"wait-shown close", "dump", "press green"};

// The line is 32 bytes with its line end, so head lets through exactly 9375 whole lines, several
// times the 64 KiB that bounded() allows. head's exit is also what ends the endless yes.
const std::string flood = "yes 'flooding the window with output' | head -c 300000";

class OnTheBox : public testing::TestWithParam<BehaviourCase> {};

TEST_P(OnTheBox, DumpsWhatThePcDumps)
{
    compare(GetParam());
}

// The five and six byte cases sit on the two sides of a threshold, and printf adds no line end
// that would shift the count. The sleep in liveOutput leaves time for a dump between the two
// lines. The script's exit 3 must not become boxhost's own status, which is still expected to be
// 0. In textStaysBounded the trailing values are options, background and flood.
INSTANTIATE_TEST_SUITE_P(
    Connect, OnTheBox,
    testing::Values(
        BehaviourCase{"liveOutput",
                      "gprs_connect",
                      link("echo 'dialling the provider'\nsleep " + timeoutArgument(2) +
                           "\necho 'connection is up'"),
                      {"wait-text dialling", "dump", "wait-text connection is up",
                       "wait-hidden abort", "dump", "press green"}},
        BehaviourCase{"fiveBytesAreNotShown", "gprs_connect", link("printf abcde"), connectEnded},
        BehaviourCase{"sixBytesAreShown", "gprs_connect", link("printf abcdef"), connectEnded},
        BehaviourCase{
            "abortRunsTheStopCommand",
            "gprs_connect",
            link("echo 'dialling the provider'\nexec sleep 30", "echo stopped"),
            {"wait-text dialling", "press red", "wait-hidden abort", "dump", "press green"}},
        BehaviourCase{"closeAfterTheScriptEnds",
                      "gprs_connect",
                      link("echo 'link is up'\nexit 3"),
                      {"wait-hidden abort", "wait-shown close", "dump", "press green"}},
        BehaviourCase{
            "textStaysBounded", "gprs_connect", link(flood), connectEnded, {}, false, true}),
    CaseName());

// Ten and eleven bytes again mark a threshold. The doubled backslashes reach the shell as \n, so
// its printf produces four line ends after the text. The hung stop sleeps for 600 seconds, long
// against the 60 and 120 of the timeouts, so the close button has to appear while the script is
// still running.
INSTANTIATE_TEST_SUITE_P(
    Disconnect, OnTheBox,
    testing::Values(BehaviourCase{"tenBytesAreNotShown", "gprs_disconnect",
                                  link("", "printf abcdefghij"), disconnectEnded},
                    BehaviourCase{"elevenBytesAreShown", "gprs_disconnect",
                                  link("", "printf abcdefghijk"), disconnectEnded},
                    BehaviourCase{"lineEndsComeOff", "gprs_disconnect",
                                  link("", "printf 'link is down\\n\\n\\n\\n'"), disconnectEnded},
                    BehaviourCase{"closeOnceTheScriptEnds", "gprs_disconnect",
                                  link("", "echo 'the link is down'"), disconnectEnded},
                    BehaviourCase{"closeAfterAHungStop",
                                  "gprs_disconnect",
                                  link("", "echo 'waiting for pppd to end'\nexec sleep 600"),
                                  {"wait-text waiting for pppd", "dump", "wait-shown close", "dump",
                                   "press green"}}),
    CaseName());

// switchedOn names the marker as leftFile without background, so the file must be there as soon as
// the window has closed. In the last case the script sleeps before it writes, so background is set
// to wait for the file; its "$1" puts the script's argument into the comparison.
INSTANTIATE_TEST_SUITE_P(
    Demand, OnTheBox,
    testing::Values(
        BehaviourCase{"markerAbsent", "gprs_demand", demand("true"), {"dump", "press green"}},
        BehaviourCase{"markerPresent",
                      "gprs_demand",
                      demand("touch /var/etc/.demandppp"),
                      {"dump", "press green"}},
        BehaviourCase{"switchedOn",
                      "gprs_demand",
                      demand("true"),
                      {"dump", "press ok", "dump", "press green"},
                      {},
                      false,
                      false,
                      "etc/.demandppp"},
        BehaviourCase{"switchedOff",
                      "gprs_demand",
                      demand("touch /var/etc/.demandppp"),
                      {"dump", "press ok", "dump", "press green"}},
        BehaviourCase{
            "scriptRunsInTheBackground",
            "gprs_demand",
            demand("touch /var/etc/.demandppp", "sleep 1\necho \"$1 finished\" > /var/finished"),
            {"dump", "press green"},
            {},
            true,
            false,
            "finished"}),
    CaseName());

// The steps find widgets by their visible text, so with --lang de they have to use the German
// labels.
INSTANTIATE_TEST_SUITE_P(
    Options, OnTheBox,
    testing::Values(BehaviourCase{"connectInGerman",
                                  "gprs_connect",
                                  link("echo 'Verbindung steht'"),
                                  {"wait-hidden Abbrechen", "dump", "press green"},
                                  {"--lang", "de"}},
                    BehaviourCase{"disconnectInGerman",
                                  "gprs_disconnect",
                                  link("", "echo getrennt"),
                                  {"wait-shown Schließen", "dump", "press green"},
                                  {"--lang", "de"}},
                    BehaviourCase{"demandInGerman",
                                  "gprs_demand",
                                  demand("true"),
                                  {"dump", "press green"},
                                  {"--lang", "de"}},
                    BehaviourCase{"repeatedThreeTimes",
                                  "gprs_connect",
                                  link("echo 'link is up'"),
                                  connectEnded,
                                  {"--repeat", "3"}}),
    CaseName());

// Root can read any file, so this case runs in a child without that privilege.
TEST(OnTheBoxWithPermissions, AnUnreadableMarkerCountsAsAbsent)
{
    const BehaviourCase c{"markerUnreadable",
                          "gprs_demand",
                          demand("touch /var/etc/.demandppp && chmod 000 /var/etc/.demandppp"),
                          {"dump", "press green"}};
    // Expectations that fail in the child are recorded only there, so the exit code carries the
    // verdict back to this process.
    const auto child = runWithoutDacOverride([&] {
        const Outcome pc = compare(c);
        // Agreement alone would also pass if every platform showed the box as checked, so the PC's
        // value is tested directly.
        EXPECT_NE(pc.dumps.find("\"checked\":false"), std::string::npos) << pc.dumps;
        return testing::Test::HasFailure() ? 1 : 0;
    });
    // If the child did not run, its exit code says nothing, so the test stops here.
    ASSERT_TRUE(child.ran) << child.problem;
    EXPECT_EQ(child.exitCode, 0);
}

TEST(OnTheBoxWithVar, TheScriptsSeeTheDirectoryOverVar)
{
    // Takes the platform by value because the call below puts another command in front of its own
    // copy.
    const auto runWithVar = [](Platform on) {
        // Under qemu, boxhost cannot enter a user namespace to mount the directory.
        on.boxhost.insert(on.boxhost.begin(), GPRSLINK_AS_ROOT);
        ScratchDir dir;
        // The script lists /var/script from inside the run, so its own file name appears in the
        // window only if /var shows the directory given with --var.
        writeLinkScript("ls /var/script", "", dir.path());
        const auto got = run(on,
                             {"--var", dir.path(), "--timeout", timeoutArgument(60), "--step",
                              "wait-hidden abort", "--step", "dump", "--step", "press green"},
                             "gprs_connect");
        EXPECT_EQ(got.status, 0) << got.err;
        // The call must be recorded in the given directory, and exactly once.
        EXPECT_EQ(linkScriptCalls(dir.path()), std::vector<std::string>{"start"});
        return got.out;
    };
    const std::string pc = runWithVar(thePc());
    // Guards the comparison below: two runs that both listed nothing would otherwise agree.
    EXPECT_NE(pc.find("gprs_script.sh"), std::string::npos) << pc;
    for (const auto &target : emulatedTargets()) {
        SCOPED_TRACE(target.boxhost.back());
        const std::string box = runWithVar(target);
        EXPECT_TRUE(box == pc) << difference(pc, box);
    }
    EXPECT_TRUE(linkScriptCalls().empty()) << "a run reached the test's own /var";
}

// A command line that boxhost must turn down, and a part of the message it must give.
struct Refusal {
    const char *name;
    std::vector<std::string> args;
    const char *said;
};

class HeadlessOnTheBox : public testing::TestWithParam<Refusal> {};

// What needs a front end is refused, as bad usage, before the plugin is loaded.
TEST_P(HeadlessOnTheBox, RefusesWhatNeedsAFrontEnd)
{
    // The script exists only to be recorded if it ever ran; the empty call list at the end shows
    // that no refused run got that far.
    writeLinkScript("echo never");
    for (const auto &target : emulatedTargets()) {
        SCOPED_TRACE(target.boxhost.back());
        // The arguments go in as they are, without the --timeout and steps that arguments() would
        // add, so noSteps passes nothing but the plugin's path.
        const auto got = run(target, GetParam().args, "gprs_connect");
        EXPECT_EQ(got.status, 2) << got.err;
        EXPECT_NE(got.err.find(GetParam().said), std::string::npos) << got.err;
        EXPECT_EQ(got.out, "");
    }
    EXPECT_TRUE(linkScriptCalls().empty());
}

// The refusals cover a missing step, an option and the content of a step, so a step's text has to
// be examined before anything starts.
INSTANTIATE_TEST_SUITE_P(Box, HeadlessOnTheBox,
                         testing::Values(Refusal{"noSteps", {}, "needs at least one --step"},
                                         Refusal{"window", {"--window"}, "--window: this boxhost"},
                                         Refusal{"snapshot",
                                                 {"--step", "snapshot /tmp/screen.png"},
                                                 "draws no pictures"}),
                         CaseName());

} // namespace
