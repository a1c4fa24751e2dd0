// The link scripts behind the real windows: settings, dial failures, the PIN rules and stop.
#include <gmock/gmock.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <regex>
#include <sstream>

#include "simulatedbox.h"

using namespace testsupport;
using namespace testing;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The Dial cases must use this constant itself, since their test compares the pointer.
const char *const connected = "connected, address 10.64.37.112";
const char *const needsPin = "+CPIN: SIM PIN";

// A window that printed nothing gives "", so a comparison fails with a readable message instead of
// reading past the end.
std::string last(const std::vector<std::string> &messages)
{
    return messages.empty() ? "" : messages.back();
}

// contents goes into the steering file modemFile before the dial, and outcome is the last message
// the connect window must show.
struct DialCase {
    const char *name, *modemFile, *contents, *outcome;
};
class Dial : public SimulatedBox, public WithParamInterface<DialCase> {};

TEST_P(Dial, EndsWithItsOutcomeInWords)
{
    // The last line of a steering file repeats, so in noNetwork the answer stays +CREG: 1,2 and
    // the dial has to give up by itself. The setting keeps that wait short.
    configure("NETWORK_SECONDS=2");
    modem(GetParam().modemFile, GetParam().contents);
    EXPECT_EQ(last(connect()), GetParam().outcome);
    // This compares addresses, not text. A case that spelled the message out again, instead of
    // naming connected, could have another address and would then expect no pppd.
    EXPECT_EQ(runningPppds(), GetParam().outcome == connected ? 1 : 0);
    // No case sets a PIN, so none may go out, not even in pinNotSet, where the SIM asks for one.
    EXPECT_THAT(commands("AT+CPIN="), IsEmpty());
}

// In contents \n separates successive replies and \r separates lines within one reply. In
// registersLate the first AT+CREG? gets +CREG: 0,2 and later ones get +CREG: 0,1. In
// staleOkForTheCall a single ATD gets OK and CONNECT together, and fakemodem starts the call
// because the text after the last \r is CONNECT. The two cases with the file pppd steer the stub
// pppd, not the modem.
const DialCase dialCases[] = {
    {"roaming", "network", "+CREG: 2,5,\"1A2B\",\"3C4D\"", connected},
    {"registersLate", "network", "+CREG: 0,2\n+CREG: 0,1", connected},
    {"simStillStarting", "sim", "+CME ERROR: 14\n+CPIN: READY", connected},
    {"leftInDataMode", "online", "", connected},
    {"lastCallEndsLate", "sim", "NO CARRIER\r+CPIN: READY\rOK", connected},
    // The second OK of a doubled one, left unread on a busy box: the next command gets it first.
    {"staleOkForTheSimState", "sim", "OK\n+CPIN: READY", connected},
    {"staleOkForTheCall", "dial", "OK\rCONNECT", connected},
    {"modemSilent", "off", "", "the modem does not answer"},
    {"simSilent", "sim", "-", "the SIM card does not answer"},
    {"networkQuerySilent", "network", "-", "the modem stopped answering"},
    {"noSim", "sim", "+CME ERROR: 10", "no SIM card, or it cannot be read"},
    {"lockedToAnotherSim", "sim", "+CPIN: PH-SIM PIN", "the modem is locked to another SIM"},
    {"pinNotSet", "sim", needsPin, "the SIM needs a PIN, but none is set"},
    {"noNetwork", "network", "+CREG: 1,2", "no network found"},
    {"registrationDenied", "network", "+CREG: 0,3", "the network refused the SIM card"},
    {"apnRejected", "apn", "ERROR", "the modem did not accept the APN"},
    {"busy", "dial", "BUSY", "the line is busy, try again later"},
    {"noCarrier", "dial", "NO CARRIER", "no carrier, check the APN"},
    {"modemLocked", "pppd", "exit 6", "another program is using the modem"},
    {"noPppInKernel", "pppd", "exit 4", "the kernel has no PPP support"},
};
INSTANTIATE_TEST_SUITE_P(, Dial, ValuesIn(dialCases), CaseName());

// The quirks of real modems, as fakemodem's switches. Each PIN case runs against each of them,
// and against all at once.
struct Quirk {
    const char *name;
    // File names with their contents. For most switches the file's existence is enough, but tries
    // needs its number.
    std::vector<std::pair<const char *, const char *>> switches;
};
// No PIN case has more than one refusal, so tries goes from 3 to 2 at most and the rule that
// spares the last try stays out of these runs.
const Quirk quirks[] = {
    {"plain", {}},
    {"doubleOk", {{"double-ok", ""}}},
    {"echoDespiteAte0", {{"echo", ""}}},
    {"unsolicited", {{"unsolicited", ""}}},
    {"slowSim", {{"slow-sim", ""}}},
    {"triesKnown", {{"tries", "3"}}},
    {"inPieces", {{"pieces", ""}}},
    {"allAtOnce",
     {{"double-ok", ""},
      {"echo", ""},
      {"unsolicited", ""},
      {"slow-sim", ""},
      {"tries", "3"},
      {"pieces", ""}}},
};

// One dial: the PIN in gprs.conf, the SIM's verdict on it, and the dial's last message.
struct Attempt {
    // The verdict is set even where no PIN should be sent. An OK there makes a forbidden resend
    // visible, because the dial would then connect.
    const char *pin, *verdict, *outcome;
};
struct PinCase {
    const char *name;
    // If false, the sim file is not written and fakemodem answers AT+CPIN? with READY.
    bool simNeedsPin;
    std::vector<Attempt> attempts;
    std::vector<std::string> sent; // what AT+CPIN= carried, over all the attempts
};
// fakemodem takes this error for a refusal and lowers tries, if that file exists. Other errors
// leave the count alone.
const char *const refused = "+CME ERROR: 16";
const char *const wrongPin = "wrong PIN, the SIM refused it";
const char *const notSentAgain = "wrong PIN, not sent again until changed";
// Expected when the SIM gives neither OK nor a refusal. The PIN may have been used up a try, so it
// is held back as after a refusal.
const char *const unconfirmed =
    "the SIM did not confirm the PIN: check it in a phone, then delete /var/etc/gprs.refused-pin";
// In wrong, 1111 is refused once. The next two dials would get OK for it, but must stop before
// sending it, so sent holds a single 1111. In unanswered the first verdict "-" is silence, and the
// second dial must withhold the PIN in the same way. changedAfterRefusal shows that a different
// PIN is free to go out.
const PinCase pinCases[] = {
    {"right", true, {{"1111", "OK", connected}}, {"1111"}},
    {"noneNeeded", false, {{"1111", "OK", connected}}, {}},
    {"wrong",
     true,
     {{"1111", refused, wrongPin}, {"1111", "OK", notSentAgain}, {"1111", "OK", notSentAgain}},
     {"1111"}},
    {"changedAfterRefusal",
     true,
     {{"1111", refused, wrongPin}, {"2222", "OK", connected}},
     {"1111", "2222"}},
    {"unanswered", true, {{"1111", "-", unconfirmed}, {"1111", "OK", unconfirmed}}, {"1111"}},
    {"simBusy", true, {{"1111", "+CME ERROR: 14", unconfirmed}}, {"1111"}},
};

class PinAgainstQuirk : public SimulatedBox,
                        public WithParamInterface<std::tuple<Quirk, PinCase>> {};

// Plays the attempts in order against one modem, whose log runs through all of them. The final
// check compares the complete list of PIN commands, so an extra one, a missing one or a wrong
// order fails even if each message was right.
TEST_P(PinAgainstQuirk, SendsEachPinOnceAtMost)
{
    const auto &[modemQuirk, pins] = GetParam();
    for (const auto &[file, contents] : modemQuirk.switches)
        modem(file, contents);
    if (pins.simNeedsPin)
        modem("sim", needsPin);
    for (const auto &dial : pins.attempts) {
        // What is known about a refused PIN has to survive this, so it cannot be kept in /var/run.
        fs::remove_all("/var/run"); // A reboot, which keeps /var/etc.
        configure("PIN="s + dial.pin);
        modem("pin", dial.verdict);
        // Only the start is compared, because with the tries switch the message goes on with the
        // number of tries left.
        EXPECT_THAT(last(connect()), StartsWith(dial.outcome))
            << dial.pin << " answered " << dial.verdict;
    }
    // Frees the port, since the dial script is next run on it directly, without the connect
    // window. Its exit status is not checked, as it depends on the case; what counts is that it
    // adds no PIN command.
    disconnect();
    // The way pppd dials on demand, with nobody watching.
    runCommand({"sh", "-c", "/var/script/gprs_dial.sh <>$(cat /var/modem/port) >&0"});
    std::vector<std::string> sent;
    for (const auto &pin : pins.sent)
        sent.push_back("AT+CPIN=\"" + pin + "\"");
    // The log is read after the direct dial too, so that dial is held to the same list.
    EXPECT_EQ(commands("AT+CPIN="), sent);
}

INSTANTIATE_TEST_SUITE_P(, PinAgainstQuirk, Combine(ValuesIn(quirks), ValuesIn(pinCases)),
                         [](const auto &param) {
                             // Joins both names, as in slowSim_wrong. GoogleTest accepts only
                             // letters, digits and underscores here, and the names must be unique.
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

// line is appended to gprs.conf as its third line, and message is the one line the connect window
// must print.
struct SettingCase {
    const char *name, *line, *message;
};
class BadSetting : public SimulatedBox, public WithParamInterface<SettingCase> {};

TEST_P(BadSetting, GivesOneLineAndSendsNothing)
{
    configure(GetParam().line);
    EXPECT_THAT(connect(), ElementsAre(GetParam().message));
    // A bad setting has to be found before the modem is opened for talk, so its log holds no
    // command at all.
    EXPECT_THAT(commands(), IsEmpty());
    // Several cases carry "touch /var/ran". The file would exist if the scripts had run a setting
    // as shell code instead of reading it as text.
    EXPECT_FALSE(fs::exists("/var/ran"));
}

// settingCases keeps a pointer into this string, so it must be defined before that table and live
// as long.
const std::string longPassword = "PPP_PASSWORD=" + std::string(256, 'x');
const SettingCase settingCases[] = {
    {"atCommandInApn", "APN=a\";+CLCK=\"SC", "gprs.conf: APN must be like a host name"},
    {"shellInApn", "APN=$(touch /var/ran)", "gprs.conf: APN must be like a host name"},
    {"chatEscapeInNumber", "NUMBER=1\\rATZ", "gprs.conf: NUMBER must be digits, *, # or +"},
    {"optionAsDevice", "DEVICE=notty", "gprs.conf: DEVICE must be a path in /dev"},
    {"absentDevice", "DEVICE=/dev/ttyNone", "no modem at /dev/ttyNone"},
    {"optionAsBaud", "BAUD=show-password", "gprs.conf: BAUD must be a standard rate"},
    {"shortPin", "PIN=123", "gprs.conf: PIN must be 4 to 8 digits"},
    {"longPassword", longPassword.c_str(), "gprs.conf: PPP_PASSWORD is too long"},
    {"zeroIdle", "IDLE_SECONDS=0", "gprs.conf: IDLE_SECONDS must be 1 to 99999"},
    {"noEchoFailure", "LCP_ECHO_FAILURE=0", "gprs.conf: LCP_ECHO_FAILURE must be 1 to 99999"},
    {"mistypedKey", "PIN 4711", "gprs.conf: line 3 is no known setting"},
    {"shellAsKey", "touch /var/ran;APN=a", "gprs.conf: line 3 is no known setting"},
    {"shellInLanguage", "LANGUAGE=$(touch /var/ran)",
     "gprs.conf: LANGUAGE must be a code such as de"},
};
INSTANTIATE_TEST_SUITE_P(, BadSetting, ValuesIn(settingCases), CaseName());

class Scripts : public SimulatedBox {};

TEST_F(Scripts, MissingSettingsAreNamedAndStopStillWorks)
{
    // The settings file as packaged names no DEVICE, so this is what an owner sees who has not
    // filled it in.
    writeFile("/var/etc/gprs.conf", *readFile(GPRSLINK_SOURCE_DIR "/packaging/gprs.conf"));
    EXPECT_THAT(connect(), ElementsAre("gprs.conf: DEVICE is not set"));
    EXPECT_EQ(script("gprsdemand_script.sh", "start").status, 1);
    script("gprsdemand_script.sh", "stop");
    fs::remove("/var/etc/gprs.conf");
    EXPECT_THAT(connect(), ElementsAre("cannot read /var/etc/gprs.conf"));
    // Stop must work without gprs.conf, or a link could not be ended once the file is gone.
    EXPECT_THAT(disconnect(), ElementsAre("no link was up"));
}

TEST_F(Scripts, SettingsReachTheModemFromAFileWithQuotesSpacesAndDosLineEnds)
{
    // The lines mix CRLF, leading and trailing blanks, a tab and both kinds of quotes, and the
    // last has no line end. Blanks outside quotes go, those inside stay. The PIN keeps its leading
    // zeros, so it must be handled as text, and the APN contains both OK and ERROR, which must not
    // pass for a modem's answer.
    configure("# comment\r\n\r\n  APN=\"OK.ERROR-1\"\r\nNUMBER= '*99#' \r\nPIN=0042\t\r\n"
              "PPP_USER=\" the viewer \"");
    modem("sim", needsPin);
    EXPECT_EQ(last(connect()), connected);
    // The whole dialogue in order. There is no tries file, so AT+CPINR gets ERROR and the dial
    // goes on. The second AT+CPIN? gets READY, because fakemodem removes the sim file when it
    // accepts a PIN.
    EXPECT_THAT(commands(), ElementsAre("ATE0+CMEE=1", "AT&C1", "AT+CPIN?", "AT+CPINR=\"SIM PIN\"",
                                        "AT+CPIN=\"0042\"", "AT+CPIN?", "AT+CREG?",
                                        "AT+CGDCONT=1,\"IP\",\"OK.ERROR-1\"", "ATD*99#"));
    EXPECT_THAT(*readFile("/var/run/gprs/login"), StartsWith("user \" the viewer \"\n"));
}

TEST_F(Scripts, ARefusedPinIsNotSentAgainUntilItChanges)
{
    configure("PIN=1111");
    modem("sim", needsPin);
    // The first PIN sent is refused and any later one accepted. A wrongful second 1111 would
    // therefore connect instead of giving the message expected below.
    modem("pin", "+CME ERROR: 16\nOK");
    EXPECT_EQ(last(connect()), "wrong PIN, the SIM refused it");

    fs::remove_all("/var/run"); // A reboot.
    EXPECT_EQ(last(connect()), "wrong PIN, not sent again until changed");
    EXPECT_EQ(
        runCommand({"sh", "-c", "/var/script/gprs_dial.sh <>$(cat /var/modem/port) >&0"}).status, 1)
        << "the way pppd dials on demand";

    configure("PIN=2222");
    EXPECT_EQ(last(connect()), connected);
    disconnect();
    // An accepted PIN may be sent again when the SIM asks anew, which is why 2222 appears twice in
    // the list below.
    modem("sim", needsPin); // The modem was switched off and on.
    EXPECT_EQ(last(connect()), connected);
    EXPECT_THAT(commands("AT+CPIN="),
                ElementsAre("AT+CPIN=\"1111\"", "AT+CPIN=\"2222\"", "AT+CPIN=\"2222\""));
}

TEST_F(Scripts, AnUnsolicitedLineDoesNotConfirmAWrongPin)
{
    configure("PIN=1111");
    modem("sim", needsPin);
    // One reply of two lines: a network message with OK inside its text, then the real refusal.
    // Taking the first OK seen for the verdict would count 1111 as accepted.
    modem("pin", "+CUSD: 0,\"TOP-UP OK\"\r+CME ERROR: 16");
    EXPECT_EQ(last(connect()), "wrong PIN, the SIM refused it");
    connect();
    // The second connect must add no PIN, which shows that the refusal was recorded.
    EXPECT_THAT(commands("AT+CPIN="), SizeIs(1));
}

TEST_F(Scripts, TheTriesLeftAreShownAndTheLastOneIsNeverUsed)
{
    configure("PIN=1111");
    modem("sim", needsPin);
    // The refusal lowers this to 1. The second dial reads 1 through AT+CPINR and must stop there,
    // although 2222 is a new PIN that was never refused.
    modem("tries", "2");
    modem("pin", refused);
    EXPECT_THAT(connect(), ElementsAre("checking the modem and the SIM card ...",
                                       "entering the PIN, tries left: 2 ...",
                                       "wrong PIN, the SIM refused it; tries left: 1"));
    configure("PIN=2222");
    EXPECT_EQ(last(connect()),
              "only one PIN try is left, so none was sent: enter the PIN in a phone");
    EXPECT_THAT(commands("AT+CPIN="), ElementsAre("AT+CPIN=\"1111\""));
}

TEST_F(Scripts, NoPinIsSentToASimThatWantsItsPukOrWhereARefusalCannotBeRecorded)
{
    configure("PIN=1111");
    modem("sim", "+CPIN: SIM PUK");
    EXPECT_EQ(last(connect()), "the SIM is locked and needs its PUK");
    modem("sim", needsPin);
    // A directory in the place of the record makes writing it fail even for root, whom permissions
    // would not stop. The PIN must then stay unsent, since a refusal could not be remembered.
    fs::create_directory("/var/etc/gprs.refused-pin");
    EXPECT_EQ(last(connect()), "PIN not sent: cannot write to /var/etc");
    EXPECT_THAT(commands("AT+CPIN="), IsEmpty());
}

TEST_F(Scripts, AnAbortDuringPinEntryWaitsForTheSimsAnswer)
{
    configure("PIN=1111");
    modem("sim", needsPin);
    modem("pin", "hold");
    window("connect", {"wait-text entering the PIN"});
    // The window's text may come before the command, so wait until the modem has logged the PIN.
    // Only then does the abort fall between the PIN and its answer.
    ASSERT_TRUE(eventually([] { return !commands("AT+CPIN=").empty(); }, scriptBoundMs));
    // Runs beside the test, because stop may not return until the modem answers, and that answer
    // is released below. No ASSERT may come before the release: leaving early would destroy the
    // future, which waits for stop while the modem still holds its reply.
    auto stop = std::async(std::launch::async, [this] { return script("gprs_script.sh", "stop"); });
    EXPECT_TRUE(eventually([] { return runningPppds() == 0; }, scriptBoundMs));
    modem("pin", "OK");
    EXPECT_EQ(stop.get().status, 0);
    // The PIN was accepted, but the dial had been aborted, so no call may follow.
    EXPECT_THAT(commands("ATD"), IsEmpty());

    modem("sim", needsPin);
    EXPECT_EQ(last(connect()), connected) << "the right PIN does not count as refused";
}

// Holds the dial at the PIN, so that the processes that handle the secrets can be looked at while
// they run. The search through /proc puts the last character of each secret in brackets:
// 7391524[6] matches 73915246 but not its own text, so grep does not find its own command line.
TEST_F(Scripts, SecretsAreInNoWindowLogProcessOrReadableFile)
{
    configure("PIN=73915246\nPPP_PASSWORD=sesame-4f1c");
    const auto secret = ContainsRegex("73915246|sesame-4f1c");
    // Names that the host happens to export must not carry the secrets to child processes.
    const ScopedEnv pin("PIN", "x"), password("PPP_PASSWORD", "x");
    modem("sim", needsPin);
    modem("pin", "hold");
    EXPECT_THAT(window("connect", {"wait-text entering the PIN"}), Each(Not(secret)));
    ASSERT_TRUE(eventually([] { return !commands("AT+CPIN=").empty(); }, scriptBoundMs));

    // pppd and chat are both running now.
    EXPECT_EQ(runCommand({"sh", "-c",
                          "grep -lsE '7391524[6]|sesame-4f1[c]' /proc/[0-9]*/cmdline "
                          "/proc/[0-9]*/environ"})
                  .out,
              "");
    // True if group and others have no permission bits at all.
    const auto isPrivate = [](const fs::path &path) {
        return (fs::status(path).permissions() & ~fs::perms::owner_all) == fs::perms::none;
    };
    // A file counts as readable if neither it nor the directory right above it is private. Those
    // files must not contain a secret; the private ones, such as gprs.conf, may.
    for (const char *directory : {"/var/etc", "/var/run", "/var/lock"})
        for (const auto &file : fs::recursive_directory_iterator(directory))
            if (!isPrivate(file) && !isPrivate(file.path().parent_path()) &&
                file.is_regular_file()) {
                EXPECT_THAT(*readFile(file.path()), Not(secret)) << file;
            }

    modem("pin", "+CME ERROR: 16");
    // The daemon file goes when the dial is over, so by then the log should hold the refusal.
    ASSERT_TRUE(eventually([] { return !fs::exists("/var/run/gprs/daemon"); }, scriptBoundMs));
    EXPECT_THAT(*readFile("/var/run/gprs/log"), AllOf(HasSubstr("wrong PIN"), Not(secret)));
}

TEST_F(Scripts, StopKillsAPppdThatIgnoresSigtermAndFreesItsLock)
{
    // A lock that names another process, one that is running. Stop must leave it alone and remove
    // just the lock of its own pppd.
    writeFile("/var/lock/LCK..other", "         1\n");
    // The stub pppd runs this as shell code: it ignores SIGTERM and writes its own pid into the
    // lock, so stop has to go on to SIGKILL and clean up the lock itself.
    modem("pppd", "trap '' TERM; printf '%10d\\n' $$ >/var/lock/LCK..modem");
    ASSERT_EQ(last(connect()), connected);
    // This process adopts the orphans and does not reap them, so stop also meets zombies.
    EXPECT_THAT(disconnect(), ElementsAre("hanging up the link ...", "disconnected"));
    EXPECT_EQ(runningPppds(), 0);
    EXPECT_FALSE(fs::exists("/var/lock/LCK..modem"));
    EXPECT_TRUE(fs::exists("/var/lock/LCK..other"));
}

TEST_F(Scripts, StateFromBeforeARebootIsIgnoredEvenIfItsPidsAreInUse)
{
    // The pid is this test's own and so in use. Scripts that asked only whether the pid is alive
    // would take the old files for a running link and not dial.
    const std::string stale = std::to_string(getpid()) + ".1";
    writeFile("/var/run/gprs/daemon", stale + " manual\n");
    writeFile("/var/run/gprs/pppd", stale + "\n");
    writeFile("/var/run/gprs/address", "10.9.9.9\n");
    writeFile("/var/run/gprs/lock-" + stale, "");
    // Opened to everyone, so that the check below shows connect taking the access away again.
    fs::permissions("/var/run/gprs", fs::perms::all);
    EXPECT_EQ(last(connect()), connected);
    EXPECT_EQ(fs::status("/var/run/gprs").permissions(), fs::perms::owner_all);
}

TEST_F(Scripts, ArmingAtBootFreesTheModemLockFromBeforeIt)
{
    // The lock and the old pppd file name the same live process, this test. Start must see that it
    // is not the pppd from before and free the modem.
    const std::string reusedPid = std::to_string(getpid());
    writeFile("/var/run/gprs/pppd", reusedPid + ".1\n");
    writeFile("/var/lock/LCK..modem", reusedPid + "\n");
    EXPECT_EQ(script("gprsdemand_script.sh", "start").status, 0);
    EXPECT_FALSE(fs::exists("/var/lock/LCK..modem"));
}

TEST_F(Scripts, APppdKilledMidDialLeavesNoDialAndNoLockBehind)
{
    modem("pppd", "printf '%10d\\n' $$ >/var/lock/LCK..modem");
    // The first ATD gets no reply, which keeps the dial waiting while pppd is killed. CONNECT is
    // left for the second dial.
    modem("dial", "-\nCONNECT");
    window("connect", {"wait-text dialling"});
    ASSERT_TRUE(eventually([] { return !commands("ATD").empty(); }, scriptBoundMs));
    // SIGKILL gives pppd no chance to remove its lock or end the dial, so the scripts have to do
    // both.
    kill(std::stoi(*readFile("/var/modem/pppd.pids")), SIGKILL);
    ASSERT_TRUE(eventually([] { return !fs::exists("/var/run/gprs/daemon"); }, scriptBoundMs));
    EXPECT_FALSE(fs::exists("/var/lock/LCK..modem"));
    EXPECT_EQ(last(connect()), connected);
}

TEST_F(Scripts, AnUnpluggedModemDoesNotDisarmDemandSilently)
{
    script("gprsdemand_script.sh", "start");
    configure("DEVICE=/dev/ttyNone");
    // Connect must fail before it touches the pppd that waits for demand, so one still runs
    // afterwards.
    EXPECT_THAT(connect(), ElementsAre("no modem at /dev/ttyNone"));
    EXPECT_EQ(runningPppds(), 1);
    EXPECT_THAT(disconnect(), ElementsAre("no link was up", "no modem at /dev/ttyNone"));
}

TEST_F(Scripts, DemandStartedManyTimesAtOnceRunsOnePppd)
{
    // Rotating the log comes between looking for a pppd and starting one; this widens that gap.
    writeFile("/var/run/gprs/log", "");
    // Stands in for mv, being first on PATH, and moves nothing. Each start that rotates the log
    // pauses here for 0.3 s, long enough for the others to look for a pppd as well.
    writeScript("/var/bin/mv", "#!/bin/sh\nsleep 0.3\n");
    runCommand({"sh", "-c",
                "for i in 1 2 3 4 5 6; do /var/script/gprsdemand_script.sh start & done; wait"});
    EXPECT_EQ(runningPppds(), 1);
    EXPECT_EQ(script("gprsdemand_script.sh", "stop").out, "GPRS: dial on demand is off\n");
    // Also shows that stop found the one pppd, and that no second one was left outside its
    // records.
    EXPECT_EQ(runningPppds(), 0);
}

TEST_F(Scripts, DemandSwitchedOnDuringAManualLinkTakesOverWhenThatDrops)
{
    ASSERT_EQ(last(connect()), connected);
    const int manual = std::stoi(*readFile("/var/modem/pppd.pids"));
    script("gprsdemand_script.sh", "start");
    // Switching demand on must neither end the manual link nor start a second pppd beside it.
    ASSERT_TRUE(processRuns(manual));
    EXPECT_EQ(runningPppds(), 1);

    kill(manual, SIGKILL);
    // One pppd runs both before and after the handover, so the count alone would not show it. The
    // log line does.
    EXPECT_TRUE(eventually(
        [] {
            return Value(readFile("/var/run/gprs/log"),
                         Optional(HasSubstr("dial on demand armed")));
        },
        scriptBoundMs));
    EXPECT_EQ(runningPppds(), 1);
}

// Each message of the session that is not a translation from /var/script/messages/language,
// with its values in place.
std::vector<std::string> untranslated(const std::vector<std::vector<std::string>> &session,
                                      const std::string &language)
{
    std::vector<std::regex> translations;
    std::istringstream file(*readFile("/var/script/messages/" + language));
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // Takes the text after the tab and escapes its special characters, so that it matches
        // literally. The next step turns %s into .+, so "%s ist kein Modem" becomes ".+ ist kein
        // Modem" and matches with any device in place.
        const std::string pattern = std::regex_replace(
            line.substr(line.find('\t') + 1), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
        translations.emplace_back(std::regex_replace(pattern, std::regex("%s"), ".+"));
    }
    std::vector<std::string> found;
    for (const auto &window : session)
        for (const auto &message : window) {
            // The prefix and the line feed are not in the catalogue, and regex_match needs the
            // whole text to fit.
            const std::string text = std::regex_replace(message, std::regex("^GPRS: |\n$"), "");
            if (std::none_of(translations.begin(), translations.end(),
                             [&](const std::regex &r) { return std::regex_match(text, r); }))
                found.push_back(text);
        }
    return found;
}

// fault makes the demo scripts play a failure, while modemFile and contents make fakemodem cause
// the same one for the real scripts. The two have to agree for the sessions to be equal. An empty
// language is English.
struct DemoCase {
    const char *name, *fault, *modemFile, *contents, *language;
};
class Demo : public SimulatedBox, public WithParamInterface<DemoCase> {};

// A dial, a second connect, a disconnect, and demand on, on again, then off.
TEST_P(Demo, ShowsWhatTheRealScriptsShowInTheirLanguage)
{
    const fs::path demoBox = GPRSLINK_SOURCE_DIR "/demo/var";
    const std::string fault = GetParam().fault, language = GetParam().language;
    const ScopedEnv pace("DEMO_PACE", "0.05"), demoFault("DEMO_FAULT", fault);
    speak(language);
    const auto session = [this] {
        const auto demand = [this](const char *action) {
            return Lines{script("gprsdemand_script.sh", action).out};
        };
        // A braced list is evaluated from left to right, so the steps run in the order written,
        // each on the state the last one left.
        return std::vector<Lines>{connect(),       connect(),    disconnect(),  demand("start"),
                                  demand("start"), disconnect(), demand("stop")};
    };
    // The demo's own settings, with DEVICE set again at the end so that it points to fakemodem.
    configure(*readFile(demoBox / "etc/gprs.conf") + "DEVICE=" + *readFile("/var/modem/port") +
              "\nNETWORK_SECONDS=1");
    modem("sim", needsPin);
    // Comes after the PIN request, so that in the nosim cases it replaces that sim file.
    modem(GetParam().modemFile, GetParam().contents);
    // Must run before the copy below, which puts the demo's files over the real scripts.
    const auto real = session();
    if (!language.empty()) {
        EXPECT_THAT(untranslated(real, language), IsEmpty());
    }
    fs::copy(demoBox, "/var", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_EQ(session(), real);
}

INSTANTIATE_TEST_SUITE_P(, Demo,
                         Values(DemoCase{"none", "", "pin", "OK", ""},
                                DemoCase{"nosim", "nosim", "sim", "+CME ERROR: 10", ""},
                                DemoCase{"nonet", "nonet", "network", "+CREG: 0,2", ""},
                                DemoCase{"germanNone", "", "pin", "OK", "de"},
                                DemoCase{"germanNosim", "nosim", "sim", "+CME ERROR: 10", "de"},
                                DemoCase{"frenchNone", "", "pin", "OK", "fr"},
                                DemoCase{"frenchNonet", "nonet", "network", "+CREG: 0,2", "fr"}),
                         CaseName());

// The language of `gprs_script.sh stop` with no link up, in a bare environment.
struct LanguageCase {
    const char *name;
    std::vector<std::string> environment;
    const char *setting; // in gprs.conf
    const char *says;
};
class MessageLanguage : public SimulatedBox, public WithParamInterface<LanguageCase> {};

TEST_P(MessageLanguage, FollowsTheHostInGettextsOrder)
{
    configure(GetParam().setting);
    std::vector<std::string> environment = GetParam().environment;
    // The scripts still need the tools on PATH. The language variables are just those of the case.
    environment.push_back("PATH=/var/bin:/usr/bin:/bin");
    const auto got = runCommand({"/var/script/gprs_script.sh", "stop"}, 30, environment);
    EXPECT_EQ(got.out, "GPRS: " + std::string(GetParam().says) + "\n") << got.err;
    // A language without a catalogue, or a value that is no language, must fall back without a
    // complaint.
    EXPECT_EQ(got.err, "");
}

const char *const english = "no link was up", *const german = "es bestand keine Verbindung",
                  *const french = "aucune liaison n'était établie";
// For de_AT.UTF-8@euro the country, encoding and modifier are dropped, which leaves de. In
// LANGUAGE=it:fr:de there is no Italian catalogue, so French is next. The value with slashes must
// not lead to a file outside the catalogues, and a LANGUAGE in gprs.conf wins over the host's.
const LanguageCase languageCases[] = {
    {"none", {}, "", english},
    {"language", {"LANGUAGE=de"}, "", german},
    {"firstOfTheListThatWeHave", {"LANGUAGE=it:fr:de"}, "", french},
    {"languageBeforeTheLocale", {"LANGUAGE=de", "LC_ALL=fr_FR.UTF-8"}, "", german},
    {"emptyLanguageIsUnset", {"LANGUAGE=", "LANG=fr_FR.UTF-8"}, "", french},
    {"lcAllBeforeLang", {"LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8"}, "", french},
    {"lcMessagesBeforeLang", {"LC_MESSAGES=de_AT.UTF-8@euro", "LANG=fr_FR"}, "", german},
    {"countryFallsBackToTheLanguage", {"LANG=fr_CA.ISO-8859-1"}, "", french},
    {"cLocale", {"LANG=C.UTF-8", "LANGUAGE=C"}, "", english},
    {"noCatalogue", {"LANG=it_IT.UTF-8"}, "", english},
    {"pathIsNoLanguage", {"LANGUAGE=../../etc/de"}, "", english},
    {"settingBeforeTheHost", {"LANG=de_DE.UTF-8"}, "LANGUAGE=fr", french},
    {"quotedSetting", {}, "LANGUAGE=\"de\"", german},
    {"settingWithBlanks", {"LANG=de_DE.UTF-8"}, "LANGUAGE=  fr ", french},
};
INSTANTIATE_TEST_SUITE_P(, MessageLanguage, ValuesIn(languageCases), CaseName());

TEST_F(Scripts, AMessageWithoutATranslationIsEnglishWithItsValues)
{
    speak("de");
    configure("BAUD=1");
    // One message left out, one translated as nothing, as a catalogue half done would have them.
    writeFile("/var/script/messages/de",
              "gprs.conf: BAUD must be a standard rate\t\nno link was up\tes bestand keine\n");
    EXPECT_THAT(connect(), ElementsAre("gprs.conf: BAUD must be a standard rate"));
    configure("DEVICE=/dev/ttyNone");
    // This message is not in the short catalogue at all, so the English text must still get its
    // device filled in.
    EXPECT_THAT(connect(), ElementsAre("no modem at /dev/ttyNone"));
    // Shorter than the text in the real catalogue, which proves that the file written above was
    // read.
    EXPECT_THAT(disconnect(), ElementsAre("es bestand keine"));
}

// \xFC alone is not valid UTF-8, so the byte arrives unchanged only if nothing recodes it. The
// literals are split after it because b is a hex digit and would join the escape.
TEST_F(Scripts, TranslationsKeepTheirValuesAndTheirBytes)
{
    speak("de");
    configure("BAUD=1");
    // As merge-catalogue.sh writes it for a host whose catalogue is in ISO-8859-1.
    writeFile("/var/script/messages/de",
              "gprs.conf: BAUD must be a standard rate\tBAUD muss eine \xFC"
              "bliche Rate sein\nno modem at %s\t%s ist kein Modem\n");
    // Into a pipe, start ends no message in a line feed; the connect window puts one before each.
    EXPECT_EQ(script("gprs_script.sh", "start").out, "GPRS: BAUD muss eine \xFC"
                                                     "bliche Rate sein");
    configure("DEVICE=/dev/ttyNone");
    // The translation puts the value first, where the English has it last.
    EXPECT_EQ(script("gprs_script.sh", "start").out, "GPRS: /dev/ttyNone ist kein Modem");
}

} // namespace
