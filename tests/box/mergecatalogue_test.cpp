// The catalogue merge an image builder runs, on a stand-in host catalogue: the host's entries
// stay as they were, ours are added, a message both translate differently keeps the host's
// translation and is reported, the link scripts get our messages in the host's character set,
// and a merge that cannot be done leaves the outputs as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "runcommand.h"
#include "scratchdir.h"

namespace fs = std::filesystem;

namespace {

// A catalogue's messages, msgid to msgstr (the first form of a plural), as msgunfmt prints
// them; the header is under the empty msgid.
std::map<std::string, std::string> messagesOf(const std::string &po)
{
    std::map<std::string, std::string> messages;
    std::string id, *target = nullptr;
    std::istringstream lines(po);
    for (std::string line; std::getline(lines, line);) {
        const auto quote = line.find('"');
        if (quote == std::string::npos || line.size() < quote + 2)
            continue;
        std::string text;
        const std::string quoted = line.substr(quote + 1, line.size() - quote - 2);
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                ++i;
                text += quoted[i] == 'n' ? '\n' : quoted[i];
            } else {
                text += quoted[i];
            }
        }
        if (line.rfind("msgid ", 0) == 0) {
            id = text;
            target = &id;
        } else if (line.rfind("msgstr ", 0) == 0 || line.rfind("msgstr[0] ", 0) == 0) {
            target = &messages[id];
            *target = text;
        } else if (line.rfind("msgid_plural ", 0) == 0 || line.rfind("msgstr[", 0) == 0) {
            target = nullptr;
        } else if (line[0] == '"' && target) {
            *target += text;
        }
    }
    return messages;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// How the stand-in host catalogue is handed to the merge.
enum class HostForm {
    po,
    mo,
    latin1Po,
    // In ISO-8859-1, with "text/plain;charset=", which gettext reads as well.
    latin1CompactContentType,
    // Compiled, in ISO-8859-1, with a header of the one line Content-Type.
    latin1OneLineHeaderMo,
    notACatalogue,
    brokenMo
};

bool inLatin1(HostForm form)
{
    return form == HostForm::latin1Po || form == HostForm::latin1CompactContentType ||
           form == HostForm::latin1OneLineHeaderMo;
}

struct MergeCase {
    const char *name;
    HostForm form;
    bool strict;
    int status;
    const char *says;     // on standard error
    bool inPlace = false; // the merged catalogue replaces the host's file
};

void PrintTo(const MergeCase &c, std::ostream *os)
{
    *os << c.name;
}

const MergeCase mergeCases[] = {
    {"hostPo", HostForm::po, false, 0, "both translate \"close\""},
    {"hostMo", HostForm::mo, false, 0, "both translate \"close\""},
    {"hostInLatin1", HostForm::latin1Po, false, 0, "both translate \"close\""},
    {"hostInLatin1WithACompactContentType", HostForm::latin1CompactContentType, false, 0,
     "both translate \"close\""},
    {"hostInLatin1WithAOneLineHeader", HostForm::latin1OneLineHeaderMo, false, 0,
     "both translate \"close\""},
    // As an image step does it: the host's file is the output.
    {"hostMoInPlace", HostForm::mo, false, 0, "both translate \"close\"", true},
    {"strictRefusesAConflict", HostForm::po, true, 1, "--strict: nothing written"},
    {"notACatalogue", HostForm::notACatalogue, false, 1, "neither a compiled catalogue"},
    // The magic number of a compiled catalogue, then nothing that makes one.
    {"brokenMo", HostForm::brokenMo, false, 1, "no compiled message catalogue"},
};

class CatalogueMerge : public ::testing::TestWithParam<MergeCase> {
protected:
    // The stand-in host catalogue in the case's form.
    fs::path hostCatalogue()
    {
        const fs::path dir = m_scratch.path();
        switch (GetParam().form) {
        case HostForm::po:
            return BOX_HOST_CATALOGUE;
        case HostForm::mo:
            box::runCommand({BOX_MSGFMT, "-o", (dir / "host.mo").string(), BOX_HOST_CATALOGUE});
            return dir / "host.mo";
        case HostForm::latin1Po:
            box::runCommand({BOX_MSGCONV, "--to-code=ISO-8859-1", "-o", (dir / "host.po").string(),
                             BOX_HOST_CATALOGUE});
            return dir / "host.po";
        case HostForm::latin1CompactContentType:
            return latin1WithHeader("\"Content-Type: text/plain;charset=ISO-8859-1\\n\"",
                                    "\"Content-Type: text/plain; charset=ISO-8859-1\\n\"", false);
        case HostForm::latin1OneLineHeaderMo:
            return latin1WithHeader("msgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
                                    "", true);
        case HostForm::notACatalogue:
            writeFile(dir / "host.mo", "just some text\n");
            return dir / "host.mo";
        case HostForm::brokenMo:
            writeFile(dir / "host.mo", std::string("\xde\x12\x04\x95", 4) + "rest");
            return dir / "host.mo";
        }
        return {};
    }

    // The stand-in host catalogue in ISO-8859-1, its header changed: replacement stands for the
    // line original, or with an empty original for the whole header after its msgid. Compiled
    // if compile is set.
    fs::path latin1WithHeader(const std::string &replacement, const std::string &original,
                              bool compile)
    {
        fs::path po = fs::path(m_scratch.path()) / "host.po";
        box::runCommand(
            {BOX_MSGCONV, "--to-code=ISO-8859-1", "-o", po.string(), BOX_HOST_CATALOGUE});
        std::string text = readFile(po);
        if (original.empty()) {
            const auto header = text.find("msgid \"\"\n") + 9;
            text.replace(header, text.find("\n\n", header) + 1 - header, replacement);
        } else {
            text.replace(text.find(original), original.size(), replacement);
        }
        writeFile(po, text);
        if (!compile)
            return po;
        fs::path mo = fs::path(m_scratch.path()) / "host.mo";
        box::runCommand({BOX_MSGFMT, "-o", mo.string(), po.string()});
        return mo;
    }

    // The messages of a compiled catalogue, in UTF-8 whatever its own character set.
    std::map<std::string, std::string> utf8MessagesOf(const fs::path &mo)
    {
        const fs::path po = fs::path(m_scratch.path()) / "merged.po";
        box::runCommand({BOX_MSGUNFMT, "--no-wrap", "-o", po.string(), mo.string()});
        return messagesOf(
            box::runCommand({BOX_MSGCONV, "--no-wrap", "--to-code=UTF-8", po.string()}));
    }

    testsupport::ScratchDir m_scratch;
};

TEST_P(CatalogueMerge, KeepsTheHostsEntriesAddsOursAndReportsConflicts)
{
    const MergeCase &c = GetParam();
    const fs::path output = fs::path(m_scratch.path()) / "out" / "host.mo";
    const fs::path scripts = fs::path(m_scratch.path()) / "out" / "de";
    fs::create_directories(output.parent_path());
    fs::path host = hostCatalogue();
    if (c.inPlace) {
        fs::copy_file(host, output);
        host = output;
    } else {
        writeFile(output, "the image's catalogue before the merge");
    }
    writeFile(scripts, "the scripts' messages before the merge");

    std::vector<std::string> argv = {BOX_SH, BOX_MERGE_SCRIPT};
    if (c.strict)
        argv.push_back("--strict");
    argv.insert(argv.end(),
                {"--scripts", scripts.string(), host.string(), BOX_OUR_CATALOGUE, output.string()});
    const auto got = box::runProgram(argv);

    EXPECT_EQ(got.status, c.status) << got.err;
    EXPECT_NE(got.err.find(c.says), std::string::npos) << got.err;
    // Neither gettext's tools nor the locale have anything to warn about.
    EXPECT_EQ(got.err.find("warning"), std::string::npos) << got.err;
    // Translations both agree on are no conflict.
    EXPECT_EQ(got.err.find("\"close window\""), std::string::npos) << got.err;
    if (c.status != 0) {
        EXPECT_EQ(readFile(output), "the image's catalogue before the merge");
        EXPECT_EQ(readFile(scripts), "the scripts' messages before the merge");
        return;
    }
    // The scripts' messages are in the host's character set.
    const std::string aUmlaut = inLatin1(c.form) ? "\xE4" : "\xC3\xA4";
    EXPECT_NE(readFile(scripts).find("\ndialling %s ...\tw" + aUmlaut + "hle %s ...\n"),
              std::string::npos)
        << readFile(scripts);

    const auto merged = utf8MessagesOf(output);
    const std::map<std::string, std::string> expected = {
        // The host's own entries stay, a plural among them.
        {"Main menu", "Hauptmenü"},
        {"%d channel", "%d Kanal"},
        // Where both have an entry, the host's translation stays.
        {"close", "Schliessen"},
        {"close window", "Fenster schließen"},
        // Ours are added. The host's unfinished (fuzzy) "abort" is no translation.
        {"abort", "Abbrechen"},
        {"abort connection attempt", "Verbindungsaufbau abbrechen"},
        {"Enable demand GPRS", "Einwahl bei Bedarf"},
    };
    for (const auto &[id, text] : expected) {
        ASSERT_TRUE(merged.count(id)) << "missing: " << id;
        EXPECT_EQ(merged.at(id), text) << id;
    }
    // The host's header, and so its character set, whatever ours says.
    ASSERT_TRUE(merged.count(""));
    if (c.form != HostForm::latin1OneLineHeaderMo) {
        EXPECT_NE(merged.at("").find("Project-Id-Version: host 1.0"), std::string::npos)
            << merged.at("");
    }
    const std::string charset = inLatin1(c.form) ? "ISO-8859-1" : "UTF-8";
    const std::string header = box::runCommand({BOX_MSGUNFMT, output.string()});
    EXPECT_NE(header.find("charset=" + charset), std::string::npos) << header;
}

INSTANTIATE_TEST_SUITE_P(StandInHost, CatalogueMerge, ::testing::ValuesIn(mergeCases),
                         [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

TEST(CatalogueMergeUsage, WantsThreeCataloguesAndSaysSo)
{
    const auto got = box::runProgram({BOX_SH, BOX_MERGE_SCRIPT, BOX_HOST_CATALOGUE});
    EXPECT_EQ(got.status, 2);
    EXPECT_NE(
        got.err.find("Usage: merge-catalogue.sh [--strict] [--scripts FILE] HOST OURS OUTPUT"),
        std::string::npos)
        << got.err;
}

} // namespace
