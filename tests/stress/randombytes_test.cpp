// Random bytes through the windows that show a script's output: NUL, escape and control
// sequences, broken and valid UTF-8, very long lines, in chunks of every size. After each chunk
// the dump must be valid JSON that still describes the whole window and keeps every ASCII byte of
// each text, and the terminal painter's cells must hold no control byte from the text.
#include <gtest/gtest.h>

#include <glib.h>

#include <clocale>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "casename.h"
#include "containerof.h"
#include "dump.h"
#include "econsoleappcontainer.h"
#include "ewidget.h"
#include "rowtext.h"
#include "screenlayout.h"
#include "terminalpainter.h"
#include "testsupport.h"
#include "widgetclass.h"

using namespace testsupport;

namespace {

// Bytes of the kinds a broken or hostile script prints.
class Noise {
public:
    explicit Noise(unsigned seed) : m_rng(seed) {}

    std::string chunk()
    {
        switch (pick(0, 9)) {
        case 0:
            return std::string(pick(0, 12), '\0') + "nul" + std::string(pick(0, 3), '\0');
        case 1:
            return escapes();
        case 2:
            return brokenUtf8();
        case 3:
            return from({"\xc3\xa4\xe2\x82\xac\xf0\x9d\x84\x9e",
                         ("\xe2\x80\xae"
                          "reversed"),
                         "\xe2\x80\xa8", "\xef\xbb\xbf", "\xcc\x81\xcc\x81",
                         "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80"}) +
                   words();
        case 4:
            // Far wider than any label, never broken by a line feed.
            return std::string(pick(1024, 8 * 1024), static_cast<char>(pick('a', 'z')));
        case 5:
            return std::string(pick(0, 11), 'x');
        case 6:
            return std::string(pick(1, 40), '\n');
        case 7:
            return words() + "\r\n" + words() + "\t\t" + words() + "\n";
        case 8:
            return std::string(pick(1, 3), '\x1b') + words();
        default: {
            std::string any(pick(0, 600), '\0');
            for (char &byte : any)
                byte = static_cast<char>(pick(0, 255));
            return any;
        }
        }
    }
    // One line longer than the runner reads at once, and than a label wraps whole.
    std::string longLine() { return std::string(70 * 1024, static_cast<char>(pick('a', 'z'))); }

private:
    std::size_t pick(std::size_t low, std::size_t high)
    {
        return std::uniform_int_distribution<std::size_t>(low, high)(m_rng);
    }
    std::string from(std::initializer_list<const char *> choices)
    {
        return *(choices.begin() + pick(0, choices.size() - 1));
    }
    std::string words()
    {
        std::string text;
        for (std::size_t n = pick(1, 12); n > 0; --n)
            text += from({"link", "ppp0", "up", "CONNECT 115200", "AT+CGDCONT", " ", "--"}) + " ";
        return text;
    }
    std::string escapes()
    {
        std::string text;
        for (std::size_t n = pick(1, 6); n > 0; --n)
            text +=
                from({"\x1b[31m", "\x1b[2J\x1b[H", "\x1b]0;title\x07", "\x1b[?1049h",
                      ("\x9b"
                       "1m"),
                      "\x1bP+q\x1b\\", "\r", "\b\b\b", "\x7f", "\x07", "\x0c", "\x1b", "\x1b["}) +
                words();
        return text;
    }
    std::string brokenUtf8()
    {
        std::string text;
        for (std::size_t n = pick(1, 8); n > 0; --n)
            text += from({"\x80", "\xbf\xbf", "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\xc0\xaf",
                          "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xfe", "\xff",
                          "\xc3(", "\xe2\x28\xa1", "\xc2\x85", "\xc2\x9b"}) +
                    from({"", "a", "ok ", "\n"});
        return text;
    }

    std::mt19937 m_rng;
};

std::string asciiOf(const std::string &text)
{
    std::string ascii;
    for (char byte : text)
        if (static_cast<unsigned char>(byte) < 0x80)
            ascii += byte;
    return ascii;
}

// node describes widget and everything below it, and keeps every ASCII byte of each text.
void expectDescribes(const nlohmann::json &node, const eWidget &widget)
{
    ASSERT_EQ(node.at("class"), boxhost::className(boxhost::classOf(widget)));
    const std::string text = node.at("text").get<std::string>();
    EXPECT_EQ(asciiOf(text), asciiOf(widget.getText())) << "a byte of the text was lost";
    if (asciiOf(widget.getText()).size() == widget.getText().size()) {
        EXPECT_EQ(text, widget.getText());
    }
    const auto &children = widget.getChildren();
    ASSERT_EQ(node.at("children").size(), children.size());
    std::size_t i = 0;
    for (const eWidget *child : children)
        expectDescribes(node.at("children").at(i++), *child);
}

// What is wrong with one cell's glyph, if anything: a control byte, a byte that is no UTF-8, a
// C1 control, or anything but ASCII on a terminal that takes only ASCII.
std::string badGlyph(const std::string &glyph, bool unicode)
{
    for (char c : glyph) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return "control byte " + std::to_string(byte);
        if (!unicode && byte >= 0x80)
            return "a byte beyond ASCII";
    }
    if (!g_utf8_validate(glyph.data(), static_cast<gssize>(glyph.size()), nullptr))
        return "no UTF-8";
    for (const char *p = glyph.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c >= 0x80 && c <= 0x9f)
            return "C1 control";
    }
    return {};
}

void expectCleanCells(const eWidget &window, bool unicode)
{
    const boxhost::TerminalPainter painter(unicode);
    const boxhost::ScreenLayout layout(painter.metrics());
    const boxhost::CellGrid grid = painter.paint(layout.layOut({&window}));
    for (int row = 0; row < grid.rows(); ++row)
        for (int column = 0; column < grid.columns(); ++column) {
            const std::string why = badGlyph(grid.at(column, row).glyph, unicode);
            if (!why.empty()) {
                ADD_FAILURE() << "cell " << column << "," << row << ": " << why << " in row \""
                              << testsupport::rowText(grid, row) << "\"";
                return;
            }
        }
}

struct NoiseCase {
    std::string name;
    const char *plugin;
    const char *ended; // the step that waits for the window to show that the script has ended
    unsigned seed;
};

class RandomBytes : public testing::TestWithParam<NoiseCase> {
protected:
    // How wide a character is comes from LC_CTYPE, as on a viewer's terminal.
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

constexpr int chunksPerRun = 100;
// Late in the run: what comes after it is shown beside it, and every dump holds it.
constexpr int longLineAt = chunksPerRun - 3;

// Hands the window's script container chunks of noise as the runner hands it what it read, and
// looks at the window after each. Returns how many chunks went in before the first failure.
int feedNoise(eWidget &window, unsigned seed)
{
    eConsoleAppContainer *container = containerOf(window);
    if (!container) {
        ADD_FAILURE() << "the window has no container";
        return 0;
    }
    Noise source(seed);
    int fed = 0;
    for (; fed < chunksPerRun && !testing::Test::HasFailure(); ++fed) {
        SCOPED_TRACE("chunk " + std::to_string(fed));
        container->signalDataAvail().emit(fed == longLineAt ? source.longLine() : source.chunk());
        nlohmann::json tree;
        try {
            tree = nlohmann::json::parse(boxhost::dumpLine(window));
        } catch (const nlohmann::json::exception &error) {
            ADD_FAILURE() << "the dump is no JSON: " << error.what();
            break;
        }
        expectDescribes(tree, window);
        expectCleanCells(window, fed % 2 == 0);
    }
    return fed;
}

TEST_P(RandomBytes, EveryDumpIsJsonOfTheWholeWindowAndNoCellHoldsAControlByte)
{
    const auto &c = GetParam();
    // The script runs until the gate opens, so that the noise reaches a window that is still
    // showing it; then it ends, and the window can be closed.
    writeScript("/var/script/gprs_script.sh",
                "#!/bin/sh\necho 'the script runs'\ni=0\n"
                "while [ ! -e /var/gate ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n");
    int fed = 0;
    const auto run =
        runPlugin(builtPlugin(c.plugin),
                  {"wait-text the script runs",
                   act("feed noise", [&](eWidget &window) { fed = feedNoise(window, c.seed); }),
                   act("open the gate", [](eWidget &) { writeFile("/var/gate", ""); }), c.ended,
                   "press green"});
    EXPECT_TRUE(run.complete) << run.problem;
    EXPECT_EQ(fed, chunksPerRun);
}

std::vector<NoiseCase> noiseCases()
{
    std::vector<NoiseCase> cases;
    for (unsigned seed : {1u, 2u, 3u}) {
        cases.push_back(
            {"connectSeed" + std::to_string(seed), "gprs_connect", "wait-hidden abort", seed});
        cases.push_back(
            {"disconnectSeed" + std::to_string(seed), "gprs_disconnect", "wait-shown close", seed});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, RandomBytes, testing::ValuesIn(noiseCases()), CaseName());

// The same through a real pipe and the boxhost program: what it prints is one JSON line a dump.
TEST(RandomBytesThroughBoxhost, TheDumpLineIsJsonHoldingTheWholeOutput)
{
    Noise source(7);
    std::string bytes;
    while (bytes.size() < 256 * 1024)
        bytes += source.chunk();
    bytes += source.longLine();
    writeFile("/var/noise", bytes);
    writeScript("/var/script/gprs_script.sh",
                "#!/bin/sh\necho 'noise follows'\ncat /var/noise\necho\necho 'noise ends here'\n");
    const auto got = runBoxhost({"--step", "wait-hidden abort", "--step", "dump", "--step",
                                 "press green", builtPlugin("gprs_connect")});
    ASSERT_EQ(got.status, 0) << got.err;
    ASSERT_EQ(got.out.find('\n'), got.out.size() - 1) << "not one line";
    nlohmann::json tree;
    try {
        tree = nlohmann::json::parse(got.out);
    } catch (const nlohmann::json::exception &error) {
        FAIL() << "the dump is no JSON: " << error.what();
    }
    ASSERT_EQ(tree.at("children").size(), 4u);
    // The window keeps only the newest part of the output, at most 64 KiB.
    const std::string text = tree["children"][0].at("text");
    const std::string end = "\nnoise ends here\n";
    EXPECT_LE(text.size(), 64u * 1024);
    ASSERT_GT(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

} // namespace
