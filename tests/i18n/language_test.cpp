// boxhost in another language: with --lang every caption and help text of the three plugins
// comes from our catalogue, umlauts and all, while the fixed texts stay as they are; without it
// the captions are their message ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "language.h"
#include "testsupport.h"

using namespace testsupport;

namespace {

const std::string publisher = GPRSLINK_PUBLISHER;

// Each message id and its translation; an empty language is none: the ids themselves.
const std::map<std::string, std::map<std::string, std::string>> translations = {
    {"de",
     {{"GPRS " + publisher, "GPRS " + publisher},
      {"GPRS Demand " + publisher, "GPRS bei Bedarf " + publisher},
      {"abort", "Abbrechen"},
      {"abort connection attempt", "Verbindungsaufbau abbrechen"},
      {"close", "Schließen"},
      {"close window", "Fenster schließen"},
      {"Enable demand GPRS", "Einwahl bei Bedarf"},
      {"enable/disable demand gprs ppp session",
       "PPP-Sitzung über GPRS bei Bedarf ein- oder ausschalten"}}},
    {"fr",
     {{"GPRS " + publisher, "GPRS " + publisher},
      {"GPRS Demand " + publisher, "GPRS à la demande " + publisher},
      {"abort", "Annuler"},
      {"abort connection attempt", "Annuler la tentative de connexion"},
      {"close", "Fermer"},
      {"close window", "Fermer la fenêtre"},
      {"Enable demand GPRS", "Connexion à la demande"},
      {"enable/disable demand gprs ppp session",
       "Activer ou désactiver la session PPP GPRS à la demande"}}},
};

// One widget as the dump shows it: class, text, help text, shortcut.
using WidgetRow = std::vector<std::string>;

struct PluginWindow {
    const char *plugin;
    const char *script; // written to end at once, so that the window reaches its last state
    std::string titleId;
    // The window's children but the status bar, in order; a text or help starting with "=" is
    // fixed, anything else a message id.
    std::vector<WidgetRow> rows;
};

const std::vector<PluginWindow> windows = {
    {"gprs_connect",
     "script/gprs_script.sh",
     "GPRS " + publisher,
     {{"eLabel", "=Status:\nconnecting.", "=", "="},
      {"eButton", "abort", "abort connection attempt", "=red"},
      {"eButton", "close", "close window", "=green"}}},
    {"gprs_disconnect",
     "script/gprs_script.sh",
     "GPRS " + publisher,
     {{"eLabel", "=Status:\ndisconnect...\n", "=", "="},
      {"eButton", "close", "close window", "=green"}}},
    {"gprs_demand",
     "script/gprsdemand_script.sh",
     "GPRS Demand " + publisher,
     {{"eCheckbox", "Enable demand GPRS", "enable/disable demand gprs ppp session", "="},
      {"eButton", "close", "close window", "=green"}}},
};

std::string shownAs(const std::string &lang, const std::string &idOrFixed)
{
    if (!idOrFixed.empty() && idOrFixed[0] == '=')
        return idOrFixed.substr(1);
    if (lang.empty())
        return idOrFixed;
    return translations.at(lang).at(idOrFixed);
}

// Runs window's plugin in boxhost, with lang unless it is empty and a sandbox over /var, until
// its close button shows, dumps it and closes it; the dump, or null when the run failed. With
// environment, that is boxhost's whole environment.
nlohmann::json dumpOf(const PluginWindow &window, const std::string &lang,
                      const std::optional<std::vector<std::string>> &environment = {})
{
    ScratchDir var;
    writeScript(var / window.script, "#!/bin/sh\nexit 0\n");
    // A caption that never shows fails the run in seconds, not at the test's bound.
    std::vector<std::string> args = {"--var", var.path(), "--timeout", timeoutArgument(5)};
    if (!lang.empty())
        args.insert(args.end(), {"--lang", lang});
    args.insert(args.end(), {"--step", "wait-shown " + shownAs(lang, "close"), "--step", "dump",
                             "--step", "press green", builtPlugin(window.plugin)});
    const auto got = runBoxhost(args, 30, environment);
    EXPECT_EQ(got.status, 0) << got.err;
    const auto lines = got.jsonLines();
    EXPECT_EQ(lines.size(), 1u) << got.out;
    return lines.empty() ? nlohmann::json() : lines[0];
}

void expectShownIn(const std::string &lang, const PluginWindow &window, const nlohmann::json &dump)
{
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["text"], shownAs(lang, window.titleId));
    std::vector<WidgetRow> got, expected;
    std::vector<std::string> helps;
    for (const auto &child : dump["children"]) {
        if (child["class"] != "eStatusBar")
            got.push_back({child["class"], child["text"], child["help"], child["shortcut"]});
    }
    for (const auto &row : window.rows) {
        expected.push_back(
            {row[0], shownAs(lang, row[1]), shownAs(lang, row[2]), shownAs(lang, row[3])});
        helps.push_back(expected.back()[2]);
    }
    EXPECT_EQ(got, expected) << dump.dump();
    // The bar shows the focused widget's help, in the same language.
    const auto bar = dump["children"].back();
    EXPECT_EQ(bar["class"], "eStatusBar");
    EXPECT_NE(std::find(helps.begin(), helps.end(), bar["text"]), helps.end()) << bar.dump();
}

class InLanguage : public testing::TestWithParam<std::string> {};

TEST_P(InLanguage, ShowsEveryPluginsCaptionsAndHelpTexts)
{
    for (const auto &window : windows) {
        SCOPED_TRACE(window.plugin);
        expectShownIn(GetParam(), window, dumpOf(window, GetParam()));
    }
}

std::string languageName(const testing::TestParamInfo<std::string> &param)
{
    return param.param.empty() ? std::string("none") : param.param;
}

INSTANTIATE_TEST_SUITE_P(Each, InLanguage, testing::Values("de", "fr", ""), languageName);

// The environments boxhost may be started in: containers, cron and some CI runners give it
// none at all; "C" and "POSIX" say plain ASCII messages.
struct EnvironmentCase {
    const char *name;
    std::vector<std::string> added; // to PATH and HOME, all there is
};

class LangInEveryEnvironment : public testing::TestWithParam<EnvironmentCase> {};

// --lang is an explicit request: it holds whatever locale the environment names, or none.
TEST_P(LangInEveryEnvironment, ShowsTheTranslations)
{
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=/root"};
    environment.insert(environment.end(), GetParam().added.begin(), GetParam().added.end());
    for (const std::string lang : {"de", "fr"}) {
        SCOPED_TRACE(lang);
        expectShownIn(lang, windows[2], dumpOf(windows[2], lang, environment));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lang, LangInEveryEnvironment,
    testing::Values(EnvironmentCase{"empty", {}}, EnvironmentCase{"allC", {"LC_ALL=C"}},
                    EnvironmentCase{"langC", {"LANG=C"}},
                    EnvironmentCase{"allPosix", {"LC_ALL=POSIX"}},
                    EnvironmentCase{"messagesC", {"LC_MESSAGES=C", "LANG=C.UTF-8"}},
                    EnvironmentCase{"otherLanguage", {"LC_ALL=C.UTF-8", "LANGUAGE=fr:de"}}),
    CaseName());

TEST(WithoutLang, KeepsTheIdsWhateverTheEnvironmentAsksFor)
{
    const ScopedEnv language("LANGUAGE", "de");
    const ScopedEnv all("LC_ALL", "C.UTF-8");
    expectShownIn("", windows[2], dumpOf(windows[2], ""));
}

TEST(LangOption, RefusesALanguageWithoutCatalogueOrThatIsNoLanguageCode)
{
    for (const std::string lang : {"sv", "", "../de", "de/../fr", "de:fr", "DE"}) {
        const auto got =
            runBoxhost({"--lang", lang, "--step", "press green", builtPlugin("gprs_demand")});
        EXPECT_EQ(got.status, 2) << lang;
        EXPECT_NE(got.err.find("--lang"), std::string::npos) << got.err;
        EXPECT_EQ(got.out, "") << lang;
    }
}

// A catalogue without some of the ids: those show as the ids themselves.
TEST(PartialCatalogue, ShowsTheIdsItDoesNotTranslate)
{
    writeScript("/var/script/gprsdemand_script.sh", "#!/bin/sh\nexit 0\n");
    const ScopedEnv language("LANGUAGE");
    const auto used = boxhost::useLanguage("de", GPRSLINK_PARTIAL_CATALOGUE_DIR);
    ASSERT_TRUE(used) << used.reason();
    const auto run = runPlugin(builtPlugin("gprs_demand"), {"dump", "press green"});
    ASSERT_TRUE(run.complete) << run.problem;
    ASSERT_EQ(run.dumps.size(), 1u);
    const auto &window = run.dumps[0];
    EXPECT_EQ(window["text"], "GPRS Demand " + publisher);
    const auto &check = window["children"][0];
    EXPECT_EQ(check["text"], "Einwahl bei Bedarf");
    EXPECT_EQ(check["help"], "enable/disable demand gprs ppp session");
    const auto &close = window["children"][1];
    EXPECT_EQ(close["text"], "Schließen");
    EXPECT_EQ(close["help"], "close window");
}

} // namespace
