// These tests run the real boxhost program as a user meets it, and check its exit status and
// its messages.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iterator>

#include "testplugins.h"
#include "testsupport.h"

using namespace testsupport;
using programtest::framePlugin;

namespace {

// A command line and what boxhost must say on standard error when it refuses or gives up.
struct ExitCase {
    const char *name;
    // The arguments as a user types them after the program's name. Both suites that use this table
    // hand the list unchanged to runBoxhost.
    std::vector<std::string> args;
    // A fragment, not the whole message: the tests look for it anywhere in standard error, so each
    // row quotes just enough to tell its message from the others.
    const char *says;
};

// Runs that end with status 2: a command line or a step that boxhost refuses, or a plugin file
// that it cannot load or that lacks its entry point. A run that starts its steps but cannot finish
// them belongs in IncompleteRun, which expects 3.
class UsageError : public testing::TestWithParam<ExitCase> {};

TEST_P(UsageError, ExitsTwoAndSaysWhy)
{
    const auto got = runBoxhost(GetParam().args);
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_NE(got.err.find(GetParam().says), std::string::npos) << got.err;
    EXPECT_EQ(got.out, "");
}

// GoogleTest builds the test names with the generator passed last. It needs them unique within the
// suite and made of letters, digits and underscores, so the name of a new row should keep to that.
// Several rows give a valid step next to the wrong option. That way the complaint sought is about
// the option and not about a missing --step.
INSTANTIATE_TEST_SUITE_P(
    Boxhost, UsageError,
    testing::Values(
        ExitCase{"noArguments", {}, "no plugin given"},
        ExitCase{"unknownOption", {"--frobnicate", framePlugin}, "unknown option --frobnicate"},
        ExitCase{"optionWithoutValue", {framePlugin, "--step"}, "--step needs a value"},
        ExitCase{
            "valueForAnOptionWithout", {"--window=yes", framePlugin}, "--window takes no value"},
        ExitCase{"timeoutNotANumber",
                 {"--timeout", "soon", "--step", "dump", framePlugin},
                 "--timeout wants a number of seconds"},
        ExitCase{"timeoutZero",
                 {"--timeout=0", "--step", "dump", framePlugin},
                 "--timeout wants a number of seconds"},
        ExitCase{"repeatZero",
                 {"--repeat", "0", "--step", "dump", framePlugin},
                 "--repeat wants a whole number from 1"},
        ExitCase{"repeatNotAWholeNumber",
                 {"--repeat=2.5", "--step", "dump", framePlugin},
                 "--repeat wants a whole number from 1"},
        ExitCase{"repeatTooMany",
                 {"--repeat", "99999999999", "--step", "dump", framePlugin},
                 "--repeat wants a whole number from 1"},
        ExitCase{"twoPlugins", {"--step", "dump", framePlugin, framePlugin}, "one plugin only"},
        ExitCase{"noStep", {framePlugin}, "needs at least one --step"},
        ExitCase{"windowWithSteps", {"--window", "--step", "dump", framePlugin}, "give either"},
        ExitCase{"missingStepFile", {"--steps", "/var/none", framePlugin}, "cannot read /var/none"},
        ExitCase{"stepFileIsADirectory", {"--steps", "/var", framePlugin}, "cannot read /var"},
        ExitCase{"unknownStep", {"--step", "jump", framePlugin}, "unknown step \"jump\""},
        ExitCase{"unknownKey", {"--step", "press purple", framePlugin}, "unknown key \"purple\""},
        ExitCase{"pressWithoutKey", {"--step", "press", framePlugin}, "press needs a key"},
        ExitCase{"sleepNotANumber", {"--step", "sleep later", framePlugin}, "sleep wants"},
        ExitCase{"dumpWithArgument", {"--step", "dump all", framePlugin}, "dump takes no"},
        ExitCase{"waitWithoutText", {"--step", "wait-text", framePlugin}, "needs a text"},
        ExitCase{"waitTextWithAnEmptyText",
                 {"--step", "wait-text ", framePlugin},
                 "\"wait-text \": wait-text needs a text"},
        ExitCase{"waitHiddenWithAnEmptyText",
                 {"--step", "wait-hidden ", framePlugin},
                 "wait-hidden needs a text"},
        ExitCase{"waitShownWithAnEmptyText",
                 {"--step", "wait-shown ", framePlugin},
                 "wait-shown needs a text"},
        ExitCase{"missingLibrary",
                 {"--step", "dump", "/nonexistent/plugin.so"},
                 "cannot load /nonexistent/plugin.so"},
        // A bare name is a file here, not a library to look up: libc must not be "loaded".
        ExitCase{"bareNameIsAFile", {"--step", "dump", "libc.so.6"}, "cannot load libc.so.6"},
        ExitCase{"noPluginExec",
                 {"--step", "dump", testPlugin("noentry")},
                 "does not export plugin_exec"}),
    CaseName());

TEST(BoxhostUsage, HelpPrintsTheUsageAndSucceeds)
{
    const auto got = runBoxhost({"--help"});
    EXPECT_EQ(got.status, 0);
    // A search from the end that may only match at position 0 is a test for a prefix: the usage
    // line must come first, with nothing printed ahead of it.
    EXPECT_EQ(got.out.rfind("Usage: boxhost [OPTION]... PLUGIN\n", 0), 0u) << got.out;
    EXPECT_NE(got.out.find("wait-hidden TEXT"), std::string::npos);
    // The keys as the key list shows them, the ways out with their exit statuses.
    for (const char *keys : {"  r F1 red   g F2 green   y F3 yellow   b F4 blue\n",
                             "  Esc, q, Ctrl-Q, Ctrl-W   quit (exit status 0)\n",
                             "  Ctrl-C                   quit (exit status 130)\n"})
        EXPECT_NE(got.out.find(keys), std::string::npos) << keys << " in:\n" << got.out;
}

TEST(BoxhostUsage, VersionPrintsTheProjectsVersionAndSucceeds)
{
    const auto got = runBoxhost({"--version"});
    EXPECT_EQ(got.status, 0) << got.err;
    // The version macro has to be a string literal, since the compiler joins it with the literals
    // on either side. The whole output is compared, so an extra line would fail the test.
    EXPECT_EQ(got.out, "boxhost " GPRSLINK_VERSION "\n");
    EXPECT_EQ(got.err, "");
}

TEST(BoxhostUsage, AFileThatIsNoLibraryIsRefused)
{
    // Unlike the missing library among the usage cases, this file exists, so it is its content
    // that must be refused. The status is 2 in both cases.
    writeFile("/var/notalibrary.so", "just text\n");
    const auto got = runBoxhost({"--step", "dump", "/var/notalibrary.so"});
    EXPECT_EQ(got.status, 2);
    EXPECT_NE(got.err.find("cannot load /var/notalibrary.so"), std::string::npos) << got.err;
}

TEST(BoxhostRun, GreenClosesTheFrameWindowAndExitsZero)
{
    const auto got = runBoxhost({"--step", "press green", framePlugin});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, "");
}

TEST(BoxhostRun, APluginReturningNonZeroExitsOne)
{
    // ODDPLUGIN is not set by this test, unlike those below that pick a special behaviour with it.
    // The plugin's own non-zero return becomes status 1, distinct from boxhost's 2 for a refusal
    // and 3 for an incomplete run.
    const auto got = runBoxhost({"--step", "press green", testPlugin("oddplugin")});
    EXPECT_EQ(got.status, 1) << got.err;
}

class IncompleteRun : public testing::TestWithParam<ExitCase> {};

// Standard output is left unchecked here, because some rows run a dump before the step that fails.
TEST_P(IncompleteRun, ExitsThreeNamingTheStep)
{
    const auto got = runBoxhost(GetParam().args);
    EXPECT_EQ(got.status, 3) << got.err;
    EXPECT_NE(got.err.find(GetParam().says), std::string::npos) << got.err;
}

// Steps count from 1 over the whole command line: in the first row the dump is step 1, so the wait
// is reported as step 2. The misspelt "clsoe" must time out, since a text that no widget has does
// not count as hidden; otherwise a typing error would pass at once. Running out of steps is not
// success either: after "press up" the window is still open, so the run fails and names its last
// step. The last row is the reverse, a window that closes with a step still to run.
INSTANTIATE_TEST_SUITE_P(
    Boxhost, IncompleteRun,
    testing::Values(ExitCase{"waitTimesOut",
                             {"--timeout", "0.3", "--step", "dump", "--step",
                              "wait-text no such text", framePlugin},
                             "step 2 \"wait-text no such text\" timed out after 0.3 s"},
                    ExitCase{"shownNeverHappens",
                             {"--timeout", "0.3", "--step", "wait-shown clos", framePlugin},
                             "step 1 \"wait-shown clos\" timed out"},
                    ExitCase{"hiddenNeverHappens",
                             {"--timeout", "0.3", "--step", "wait-hidden close", framePlugin},
                             "step 1 \"wait-hidden close\" timed out"},
                    ExitCase{"hiddenNeedsTheWidgetToExist",
                             {"--timeout", "0.3", "--step", "wait-hidden clsoe", framePlugin},
                             "step 1 \"wait-hidden clsoe\" timed out"},
                    ExitCase{"aWindowLeftOpenGetsAHint",
                             {"--timeout", "0.3", "--step", "dump", framePlugin},
                             "still open. To close it, end them with \"press green\""},
                    ExitCase{"windowStaysOpenAfterTheLastStep",
                             {"--timeout", "0.3", "--step", "press up", framePlugin},
                             "did not close within 0.3 s after the last step, step 1 \"press up\""},
                    ExitCase{"windowClosesBeforeAllStepsRan",
                             {"--step", "press green", "--step", "dump", framePlugin},
                             "closed before step 2 \"dump\""}),
    CaseName());

TEST(BoxhostRun, AFailedStepListsTheWidgetsAndTheLastLinesOfTheirTexts)
{
    writeScript("/var/script/gprs_script.sh",
                "#!/bin/sh\nprintf '%s\\033[2J' \"$(seq -f 'line %g' 20)\"\n");
    // Either wait would give status 3 if it timed out. The hidden abort button in the expected
    // summary shows that the first one was met and the misspelt "conected" is what failed.
    const auto got = runBoxhost({"--timeout", timeoutArgument(1), "--step", "wait-hidden abort",
                                 "--step", "wait-text conected", builtPlugin("gprs_connect")});
    EXPECT_EQ(got.status, 3);
    for (const char *part : {"\"line 19\"\n", "\"line 20\\u001b[2J\"\n",
                             "eButton (hidden) \"abort\"\n", "eButton \"close\"\n"})
        EXPECT_NE(got.err.find(part), std::string::npos) << part << " not in:\n" << got.err;
    EXPECT_EQ(got.err.find("\"line 2\""), std::string::npos) << got.err;
}

TEST(BoxhostSteps, AFileOrStandardInputGivesOneStepPerLine)
{
    const struct {
        const char *text;
        int status;
        std::size_t dumps;
        const char *says; // Follows the file's name.
    } cases[] = {
        {"# A comment.\n\n  dump \r\ndump\npress green", 0, 3, nullptr},
        {"dump\n\npress purple\n", 2, 0, ":3: step \"press purple\": unknown key"},
        {"# Never shown.\nwait-shown abort\n", 3, 1, ":2) timed out"},
        {"# Only a comment.\n", 2, 0, " holds no steps"},
    };
    for (const auto &c : cases) {
        writeFile("/var/steps", c.text);
        for (const std::string file : {"/var/steps", "-"}) {
            SCOPED_TRACE(file + ": " + c.text);
            std::vector<std::string> command = boxhostCommand();
            // The word after the script becomes $0, so "$@" begins with boxhost's own command.
            // Standard input is the steps file for both spellings, but only "-" makes boxhost read
            // it there.
            command.insert(command.begin(), {"sh", "-c", "exec \"$@\" < /var/steps", "sh"});
            // Only the case that is meant to time out gets a short limit. The others get 30 s, so
            // that a slow machine does not turn their expected status into 3.
            command.insert(command.end(), {"--timeout", c.status == 3 ? "0.5" : "30", "--step",
                                           "dump", "--steps", file, framePlugin});
            const auto got = runCommand(command);
            EXPECT_EQ(got.status, c.status) << got.err;
            EXPECT_EQ(got.jsonLines().size(), c.dumps);
            const std::string name = file == "-" ? "standard input" : file;
            // The null test has to come first: adding a null pointer to a std::string is
            // undefined.
            EXPECT_TRUE(!c.says || got.err.find(name + c.says) != std::string::npos) << got.err;
        }
    }
}

// A script that reads the dumps must still get those made before the failure.
TEST(BoxhostRun, DumpsAreOnStandardOutputEvenWhenAWaitTimesOut)
{
    const auto got = runBoxhost(
        {"--timeout", "0.3", "--step", "dump", "--step", "wait-text never", framePlugin});
    EXPECT_EQ(got.status, 3);
    const auto lines = got.jsonLines();
    // Stops the test before the next line indexes a list that may have no entries.
    ASSERT_EQ(lines.size(), 1u) << got.out;
    EXPECT_EQ(lines[0]["class"], "eWindow");
}

TEST(BoxhostRun, APluginThatOpensNoWindowExitsThree)
{
    // The plugin gets its orders through the environment that boxhost inherits, so this object has
    // to live until the run is over.
    const ScopedEnv odd("ODDPLUGIN", "nowindow");
    const auto got = runBoxhost({"--step", "dump", testPlugin("oddplugin")});
    EXPECT_EQ(got.status, 3);
    EXPECT_NE(got.err.find("without opening a window; step 1 \"dump\" never ran"),
              std::string::npos)
        << got.err;
}

// A run driven by steps draws nothing unless a snapshot is taken: it starts without the font,
// drawing, curses or desktop libraries, with or without --var.
TEST(BoxhostRun, AHeadlessRunLoadsNoPaintingLibrary)
{
    const ScopedEnv odd("ODDPLUGIN", "libraries");
    const ScratchDir box;
    for (const bool withVar : {false, true}) {
        SCOPED_TRACE(withVar ? "--var" : "no --var");
        std::vector<std::string> args = {"--step", "dump", testPlugin("oddplugin")};
        if (withVar)
            args.insert(args.begin(), {"--var", box.path()});
        const auto got = runBoxhost(args);
        // What the plugin prints goes where its scripts' output goes: standard error.
        const std::string &libraries = got.err;
        // Guards the checks below, which look for absent names: if the plugin printed no list at
        // all, they would pass without having tested anything. Finding a library that must be
        // loaded proves that the list is there.
        ASSERT_NE(libraries.find("libboxhost-classes"), std::string::npos) << libraries;
        for (const char *library :
             {"libcairo", "libpango", "libfontconfig", "libharfbuzz", "libncurses", "libgtk",
              "libboxhost-picture", "libboxhost-terminal"})
            EXPECT_EQ(libraries.find(library), std::string::npos) << library << " loaded";
    }
}

TEST(BoxhostRun, APluginThatCrashesIsSaidToHaveCrashed)
{
    const ScopedEnv odd("ODDPLUGIN", "crash");
    ScratchDir box;
    for (const bool withVar : {false, true}) {
        SCOPED_TRACE(withVar ? "with --var" : "without --var");
        std::vector<std::string> args = {"--step", "press green", testPlugin("oddplugin")};
        if (withVar)
            args.insert(args.begin(), {"--var", box.path()});
        const auto got = runBoxhost(args);
        // The shell's convention for a process ended by a signal: SIGSEGV is 11 on Linux, so 139.
        // It must be the same with and without --var.
        EXPECT_EQ(got.status, 128 + SIGSEGV) << got.err;
        EXPECT_NE(got.err.find("boxhost: the plugin crashed (signal SEGV)\n"), std::string::npos)
            << got.err;
    }
}

TEST(BoxhostRun, AnUncaughtExceptionIsNamed)
{
    const ScopedEnv odd("ODDPLUGIN", "throw");
    const auto got = runBoxhost({"--step", "press green", testPlugin("oddplugin")});
    // An exception that nobody catches ends in std::terminate, which aborts, hence SIGABRT and, on
    // Linux, 128 + 6 = 134. The message must also carry the exception's own text, "boom".
    EXPECT_EQ(got.status, 128 + SIGABRT) << got.err;
    EXPECT_NE(got.err.find("could not handle: boom (signal ABRT)\n"), std::string::npos) << got.err;
}

// Short of address space, a snapshot fails in the libraries that it loads, never in the plugin,
// and boxhost says so. Below about 27 MB the picture module's libraries cannot all be mapped.
// Below about 45 MB pango cannot make the thread that sorts its fonts, since the thread's stack
// alone takes 8 MB, and glib ends the process with SIGTRAP (g_error). The stack limit is set,
// as it sizes that stack. Near 42 MB a library crashes instead (SIGSEGV): the case keeps clear.
// glibc's malloc reserves 64 MiB of address space for each arena that a thread makes, and
// whether one is made before pango's thread depends on timing: under load even 100 MB fell
// short. MALLOC_ARENA_MAX=1 (mallopt(3)) keeps one arena, so the limits hold from run to run.
struct ShortOfMemoryCase {
    const char *name;
    // Kept as text because it is pasted into the shell command. The unit is kilobytes, so "34000"
    // is about 34 MB.
    const char *limitKb; // for ulimit -v
    int status;
    const char *says;
};

// Each limit sits inside one of the ranges described above: 20 MB is below the 27 MB that the
// libraries need, so the step fails and boxhost exits normally with 3. 34 MB lets them be mapped
// but leaves too little for the thread, and stays clear of 42 MB. 100 MB is enough for the
// snapshot and the run succeeds. A library that grows can move these ranges.
const ShortOfMemoryCase shortOfMemoryCases[] = {
    {"libraryNotMapped", "20000", 3, "\" failed: cannot load "},
    {"threadNotMade", "34000", 128 + SIGTRAP,
     "boxhost: stopped at a fatal error of a library while painting a picture (signal TRAP)\n"},
    {"enough", "100000", 0, ""},
};

TEST(BoxhostRun, AFaultWhilePaintingIsNotBlamedOnThePlugin)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any of these limits";
#endif
    ScratchDir box;
    for (const auto &c : shortOfMemoryCases) {
        SCOPED_TRACE(std::string(c.name) + ": ulimit -v " + c.limitKb);
        // The shell lowers its own limits and then becomes boxhost through exec, which keeps them;
        // the test process itself is not limited. The stack size is given in kilobytes too, 8192
        // being the 8 MB counted above.
        const auto got =
            runCommand({"sh", "-c",
                        std::string("export MALLOC_ARENA_MAX=1; ulimit -s 8192; ulimit -v ") +
                            c.limitKb + "; exec \"$@\"",
                        "sh", boxhostPath(), "--step", "snapshot " + (box / "s.png"), "--step",
                        "press green", framePlugin});
        EXPECT_EQ(got.status, c.status) << got.err;
        EXPECT_NE(got.err.find(c.says), std::string::npos) << got.err;
        // Searches for the bare words, so any message of such a run that mentions the plugin fails
        // the test, whatever it says about it.
        EXPECT_EQ(got.err.find("the plugin"), std::string::npos) << got.err;
    }
}

TEST(BoxhostRun, TheDumpShowsTheFrameWindow)
{
    const auto got = runBoxhost({"--step", "dump", "--step", "press green", framePlugin});
    ASSERT_EQ(got.status, 0) << got.err;
    ASSERT_EQ(got.out.back(), '\n');
    // The first newline is also the last character, so the output is exactly one line.
    ASSERT_EQ(got.out.find('\n'), got.out.size() - 1) << "one line: " << got.out;
    const auto tree = nlohmann::json::parse(got.out);
    EXPECT_EQ(tree["class"], "eWindow");
    EXPECT_EQ(tree["x"], 100);
    EXPECT_EQ(tree["width"], 500);
    ASSERT_EQ(tree["children"].size(), 2u);
    EXPECT_EQ(tree["children"][0]["class"], "eButton");
    EXPECT_EQ(tree["children"][0]["focused"], true);
    EXPECT_EQ(tree["children"][1]["class"], "eStatusBar");
    // The status bar shows the help of the focused widget, here the button, so this also depends
    // on the focus checked above.
    EXPECT_EQ(tree["children"][1]["text"], "close window");
}

// A step that times out must not leave the plugin's children running.
TEST(BoxhostRun, ATimeoutEndsTheChildren)
{
    const std::string connect = builtPlugin("gprs_connect");
    if (!readFile(connect))
        GTEST_SKIP() << "no " << connect;
    // The pid is written before the text that the first step waits for, so the file exists once
    // that step is met. exec keeps the pid, which therefore names the sleep itself. Calls with
    // another argument than start leave at once and do not touch the file.
    writeScript("/var/script/gprs_script.sh",
                "#!/bin/sh\n[ \"$1\" = start ] || exit 0\necho $$ > /var/script.pid\n"
                "echo connecting to the network\nexec sleep 60\n");
    // The first wait makes sure that there is a child to end; the second can only time out.
    const auto got = runBoxhost({"--timeout", "0.5", "--step", "wait-text connecting to the",
                                 "--step", "wait-text never", connect});
    EXPECT_EQ(got.status, 3) << got.err;
    const auto pid = readFile("/var/script.pid");
    ASSERT_TRUE(pid) << got.err;
    // The sleep would last 60 s, far longer than this run, so if it is gone by now it did not
    // simply finish.
    EXPECT_FALSE(processRuns(std::atoi(pid->c_str()))) << "the script still runs";
}

} // namespace
