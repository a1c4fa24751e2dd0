// What each plugin really looks up in the catalogue, recorded while it runs in this process:
// every id is in the template and translated in every language, the fixed texts are never looked
// up, and a lookup that yields nothing leaves an empty caption.
#include <gtest/gtest.h>

#include <glibmm/spawn.h>

#include <set>
#include <sstream>

#include "ewidget.h"
#include "lookuprecorder.h"
#include "testsupport.h"

using namespace testsupport;
using i18ntest::LookupRecorder;

namespace {

// Texts and names the plugins use as they stand.
const std::set<std::string> fixedTexts = {"Status:\n", "connecting.", "disconnect...\n",
                                          "eLabel",    "eButton",     "eStatusBar",
                                          "eCheckBox", "red",         "green"};

struct PluginCase {
    const char *plugin;
    const char *script;    // the script it starts, written into /var to end at once; or null
    const char *labelText; // the status text once the script has started; or null
    std::set<std::string> shortcuts;
};

const PluginCase cases[] = {
    {"gprs_connect", "/var/script/gprs_script.sh", "Status:\nconnecting.", {"red", "green"}},
    {"gprs_disconnect", "/var/script/gprs_script.sh", "Status:\ndisconnect...\n", {"green"}},
    {"gprs_demand", "/var/script/gprsdemand_script.sh", nullptr, {"green"}},
};

std::string caseName(const testing::TestParamInfo<PluginCase> &info)
{
    return info.param.plugin;
}

bool closeShown(eWidget &window)
{
    for (const eWidget *child : window.getChildren())
        if (child->getShortcut() == "green" && child->isShown())
            return true;
    return false;
}

void collect(const nlohmann::json &node, std::vector<nlohmann::json> &all)
{
    all.push_back(node);
    for (const auto &child : node["children"])
        collect(child, all);
}

// A template of the given ids, for the gettext tools to compare with ours.
std::string templateOf(const std::vector<std::string> &ids)
{
    std::ostringstream out;
    out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const auto &id : ids) {
        out << "\nmsgid \"";
        for (const char c : id) {
            if (c == '"' || c == '\\')
                out << '\\' << c;
            else if (c == '\n')
                out << "\\n";
            else if (c == '\t')
                out << "\\t";
            else
                out << c;
        }
        out << "\"\nmsgstr \"\"\n";
    }
    return out.str();
}

// Whether translations has every id of reference, as msgcmp sees it: its complaints, or empty.
std::string missingFrom(const std::string &translations, const std::string &reference,
                        bool untranslatedCount)
{
    std::vector<std::string> argv = {GPRSLINK_MSGCMP};
    if (untranslatedCount)
        argv.push_back("--use-untranslated");
    argv.push_back(translations);
    argv.push_back(reference);
    std::string out, err;
    int status = 0;
    Glib::spawn_sync("", argv, Glib::SpawnFlags::DEFAULT, {}, &out, &err, &status);
    if (status == 0)
        return "";
    // One plugin uses some of the ids only: the others are no news.
    std::istringstream lines(out + err);
    std::string line, complaints;
    while (std::getline(lines, line))
        if (line.find("this message is not used") == std::string::npos)
            complaints += line + "\n";
    return complaints;
}

class PluginLookups : public testing::TestWithParam<PluginCase> {
protected:
    void SetUp() override
    {
        LookupRecorder::instance().reset();
        if (GetParam().script)
            writeScript(GetParam().script, "#!/bin/sh\nexit 0\n");
    }
    // Lookups are process-wide: a case that made them yield nothing must not leave them so for
    // the cases after it, of any suite.
    void TearDown() override { LookupRecorder::instance().reset(); }

    // The window dumped once the script has ended, then closed with green.
    nlohmann::json run()
    {
        const auto result = runPlugin(builtPlugin(GetParam().plugin),
                                      {until("close shown", closeShown), "dump", "press green"});
        EXPECT_TRUE(result.complete) << result.problem;
        return result.dumps.empty() ? nlohmann::json() : result.dumps[0];
    }
};

TEST_P(PluginLookups, AreAllInTheTemplateAndTranslatedInEveryLanguage)
{
    run();
    const auto ids = LookupRecorder::instance().ids();
    ASSERT_FALSE(ids.empty()) << "no lookup was seen: is dcgettext exported by the test?";

    ScratchDir dir;
    const std::string used = dir / "used.pot";
    writeFile(used, templateOf(ids));
    EXPECT_EQ(missingFrom(GPRSLINK_POT, used, true), "")
        << "po/gprslink.pot lacks ids the plugin looks up (the update-pot target refreshes it)";
    std::istringstream languages(GPRSLINK_LANGUAGES);
    std::string lang;
    while (languages >> lang) {
        EXPECT_EQ(missingFrom(std::string(GPRSLINK_PO_DIR) + "/" + lang + ".po", used, false), "")
            << lang << ".po does not translate every id the plugin looks up";
    }
}

TEST_P(PluginLookups, NeverAskForTheFixedTexts)
{
    run();
    for (const auto &id : LookupRecorder::instance().ids())
        EXPECT_EQ(fixedTexts.count(id), 0u) << "looked up: " << id;
}

TEST_P(PluginLookups, ThatYieldNothingLeaveEmptyCaptionsAndTheFixedTexts)
{
    LookupRecorder::instance().yieldNothing(true);
    const auto window = run();
    ASSERT_TRUE(window.is_object());

    std::vector<nlohmann::json> all;
    collect(window, all);
    std::set<std::string> texts, shortcuts;
    for (const auto &node : all) {
        for (const char *key : {"text", "help"})
            if (!node[key].get<std::string>().empty())
                texts.insert(node[key].get<std::string>());
        if (!node["shortcut"].get<std::string>().empty())
            shortcuts.insert(node["shortcut"].get<std::string>());
    }
    std::set<std::string> expected;
    if (GetParam().labelText)
        expected.insert(GetParam().labelText);
    EXPECT_EQ(texts, expected) << window.dump();
    EXPECT_EQ(shortcuts, GetParam().shortcuts);
}

INSTANTIATE_TEST_SUITE_P(Each, PluginLookups, testing::ValuesIn(cases), caseName);

} // namespace
