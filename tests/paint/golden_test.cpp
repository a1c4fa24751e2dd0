// The main states of each window as pictures, made by the real boxhost with the snapshot step
// from the fixture boxes under tests/golden/fixtures, and compared with the references beside
// them. Every run leaves its picture under <build>/tests/golden/actual, where
// `make update-golden` takes the new references from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixturebox.h"
#include "goldenimage.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

struct goldenCase {
    std::string name;   // of the picture and of its fixture box
    std::string plugin; // the deliverable
    // As given to boxhost; "snapshot" alone is where the picture is taken.
    std::vector<std::string> steps;
    // A state the script leaves again by itself: the text the window must still show in the
    // dump taken right after the picture, so that a machine too slow for the fixture says so.
    std::string heldText;
    // Options before the steps ("--lang", "de").
    std::vector<std::string> options = {};
};

// These pictures also make docs/gallery.md.
const goldenCase cases[] = {
    {"connect_connecting",
     "gprs_connect",
     {"wait-text dialling *99***1#", "snapshot", "press green"},
     ""},
    {"connect_ended", "gprs_connect", {"wait-hidden abort", "snapshot", "press green"}, ""},
    {"connect_aborted",
     "gprs_connect",
     {"wait-text dialling", "press red", "wait-hidden abort", "snapshot", "press green"},
     ""},
    {"disconnect_running",
     "gprs_disconnect",
     {"wait-text waiting for pppd", "snapshot", "dump", "wait-shown close", "press green"},
     "Status:\ndisconnect...\nhanging up the GPRS link\nwaiting for pppd to end\n"},
    {"disconnect_ended", "gprs_disconnect", {"wait-shown close", "snapshot", "press green"}, ""},
    {"demand_checked", "gprs_demand", {"snapshot", "press green"}, ""},
    {"demand_unchecked_focus_moved", "gprs_demand", {"press down", "snapshot", "press green"}, ""},
    {"connect_german",
     "gprs_connect",
     {"wait-text dialling *99***1#", "snapshot", "press green"},
     "",
     {"--lang", "de"}},
    {"connect_overfull", "gprs_connect", {"wait-text try 16 of 16", "snapshot", "press green"}, ""},
};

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

class goldenTest : public testing::TestWithParam<goldenCase> {};

TEST_P(goldenTest, LooksAsItsReference)
{
    const goldenCase &c = GetParam();
    if (std::string(GPRSLINK_PUBLISHER) != "gprslink.example.org")
        GTEST_SKIP() << "the references show the default publisher in the title";
    painttest::layFixture(c.name);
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

INSTANTIATE_TEST_SUITE_P(state, goldenTest, testing::ValuesIn(cases), testsupport::caseName());

} // namespace
