// The main states of each window as pictures, made by the real boxhost with the snapshot step,
// and compared with the references under tests/golden. Connect and disconnect run our link
// scripts against the simulated modem, so that the pictures show what a viewer sees; demand,
// which shows no script output, and a window too full for our scripts run fixture boxes under
// tests/golden/fixtures. Every run leaves
// its picture under <build>/tests/golden/actual, where `make update-golden` takes the new
// references from.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixturebox.h"
#include "goldenimage.h"
#include "testsupport.h"
#ifdef GOLDEN_MODEM_BOX
#include "modembox.h"
#endif

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    std::string name;   // of the picture and of its fixture box
    std::string plugin; // the deliverable
    // As given to boxhost; "snapshot" alone is where the picture is taken.
    std::vector<std::string> steps;
    // A state the script leaves again by itself: the text the window must still show in the
    // dump taken right after the picture, so that a machine too slow for the fixture says so.
    std::string heldText;
    // Options before the steps ("--lang", "de").
    std::vector<std::string> options = {};
    // The box: our scripts against the simulated modem, or else the fixture box of the name.
    bool ourScripts = true;
    // The modem's replies (fakemodem's files), and lines added to gprs.conf.
    std::vector<std::pair<std::string, std::string>> modem = {};
    std::string settings = {};
    // Dial before the window opens, so that there is a link to hang up.
    bool linkUp = false;
};

// pppd ignores SIGTERM, so the stop script kills it after 10 s: long enough for a picture of the
// disconnect window while its script still runs, on a machine however slow.
const char *const slowHangUp = "trap '' TERM";

// These pictures also make docs/gallery.md.
// The modem takes the call but does not answer it.
const std::vector<std::pair<std::string, std::string>> dialHangs = {{"dial", "hold"}};

const GoldenCase cases[] = {
    {"connect_connecting",
     "gprs_connect",
     {"wait-text dialling internet.example", "snapshot", "press green"},
     "",
     {},
     true,
     dialHangs},
    {"connect_ended",
     "gprs_connect",
     {"wait-hidden abort", "snapshot", "press green"},
     "",
     {},
     true,
     {{"sim", "+CPIN: SIM PIN"}},
     "PIN=1234\n"},
    {"connect_aborted",
     "gprs_connect",
     {"wait-text dialling", "press red", "wait-hidden abort", "snapshot", "press green"},
     "",
     {},
     true,
     dialHangs},
    {"disconnect_running",
     "gprs_disconnect",
     {"wait-text hanging up", "snapshot", "dump", "wait-shown close", "press green"},
     "Status:\ndisconnect...\nGPRS: hanging up the link ...\n",
     {},
     true,
     {{"pppd", slowHangUp}},
     "",
     true},
    {"disconnect_ended",
     "gprs_disconnect",
     {"wait-shown close", "snapshot", "press green"},
     "",
     {},
     true,
     {},
     "",
     true},
    {"demand_checked", "gprs_demand", {"snapshot", "press green"}, "", {}, false},
    {"demand_unchecked_focus_moved",
     "gprs_demand",
     {"press down", "snapshot", "press green"},
     "",
     {},
     false},
    {"connect_german",
     "gprs_connect",
     {"wait-text wähle internet.example", "snapshot", "press green"},
     "",
     {"--lang", "de"},
     true,
     dialHangs},
    // Our scripts never fill the window; a box's own scripts may. Not in the gallery, which shows
    // what ours show.
    {"connect_overfull",
     "gprs_connect",
     {"wait-text line 16 of 16", "snapshot", "press green"},
     "",
     {},
     false},
};

void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.name;
}

// The text of the first shown label below node in a dump.
const nlohmann::json *findLabel(const nlohmann::json &node)
{
    if (node.value("class", "") == "eLabel")
        return &node;
    for (const auto &child : node["children"])
        if (const auto *found = findLabel(child))
            return found;
    return nullptr;
}

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, LooksAsItsReference)
{
    const GoldenCase &c = GetParam();
    if (std::string(GPRSLINK_PUBLISHER) != "gprslink.example.org")
        GTEST_SKIP() << "the references show the default publisher in the title";
#ifdef GOLDEN_MODEM_BOX
    std::optional<testsupport::ModemBox> box;
#endif
    if (c.ourScripts) {
#ifdef GOLDEN_MODEM_BOX
        painttest::emptyVar();
        box.emplace();
        box->configure(c.settings);
        for (const auto &[file, contents] : c.modem)
            testsupport::ModemBox::modem(file, contents);
        if (c.linkUp) {
            const auto dial = testsupport::runCommand({"/var/script/gprs_script.sh", "start"}, 60);
            ASSERT_EQ(dial.status, 0) << dial.out << dial.err;
        }
#else
        GTEST_SKIP() << "the simulated modem comes with the link tests (GPRSLINK_BOX_TESTS)";
#endif
    } else {
        painttest::layFixture(c.name);
    }
    const std::string actualDir = std::string(GOLDEN_OUTPUT_DIR) + "/actual";
    const std::string actual = actualDir + "/" + c.name + ".png";
    fs::create_directories(actualDir);
    fs::remove(actual);

    std::vector<std::string> args = {"--timeout", testsupport::timeoutArgument(20)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    for (const auto &s : c.steps) {
        args.push_back("--step");
        args.push_back(s == "snapshot" ? "snapshot " + actual : s);
    }
    args.push_back(testsupport::builtPlugin(c.plugin));
    const auto run = testsupport::runBoxhost(args, 60);
    ASSERT_EQ(run.status, 0) << run.err;

    if (!c.heldText.empty()) {
        const auto dumps = run.jsonLines();
        ASSERT_EQ(dumps.size(), 1u) << run.out;
        const auto *label = findLabel(dumps[0]);
        ASSERT_NE(label, nullptr) << run.out;
        ASSERT_EQ((*label)["text"], c.heldText)
            << "the script went on before the picture was taken: this machine is too slow for "
               "the fixture";
    }

    const auto verdict = painttest::compareWithReference(
        c.name, actual, GOLDEN_REFERENCE_DIR, std::string(GOLDEN_OUTPUT_DIR) + "/failed");
    EXPECT_TRUE(verdict.matches) << verdict.message;
}

INSTANTIATE_TEST_SUITE_P(State, GoldenTest, testing::ValuesIn(cases), testsupport::CaseName());

} // namespace
