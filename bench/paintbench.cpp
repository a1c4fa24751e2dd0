/*
 * Times how long a window with one label takes to paint, once as terminal cells and once as a PNG
 * file. For each label flag a fresh window is built, and each painter then runs through the four
 * texts in turns, round after round. A round yields an average time per paint, and the median of a
 * text's rounds becomes its table row. The smallest text gets no row of its own, as its median is
 * the baseline the others are set beside.
 */
#include "paintbench.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "benchtable.h"
#include "childrun.h"
#include "elabel.h"
#include "ewindow.h"
#include "picturepainter.h"
#include "screenlayout.h"
#include "terminalpainter.h"

namespace bench {
namespace {

// Each figure is the median of this many rounds, a round being paints for at least roundSeconds;
// the texts take their rounds in turns, so that what else the machine does falls on all alike.
constexpr int rounds = 7;
constexpr double roundSeconds = 0.05;
const char *const pictureFile = "/var/bench/paint.png";

const std::string outputLine = "a line of what the connection script prints, some sixty bytes";

// Appends whole lines until the size is reached, then cuts to exactly that many bytes, so the last
// line may be partial. For 1024 bytes, 17 lines of 62 bytes make 1054, and the cut leaves 16 full
// lines and 32 bytes of the next.
std::string linesOf(std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += outputLine + "\n";
    return text.substr(0, bytes);
}

std::string oneLineOf(std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += outputLine + " ";
    return text.substr(0, bytes);
}

// Milliseconds one paint takes, on average over one round.
double millisPerPaint(const std::function<void()> &paint)
{
    int paints = 0;
    const double start = now();
    // The body runs before the clock is checked, so even a paint slower than a whole round is
    // counted once and the division below never sees zero.
    do {
        paint();
        ++paints;
    } while (now() - start < roundSeconds);
    // Seconds become milliseconds per paint: 100 paints in 0.05 s give 0.5 ms.
    return (now() - start) * 1000 / paints;
}

// Takes a copy, so sorting leaves the caller's rounds in order. The vector must not be empty; with
// 7 values, index 3 is the middle one.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct screen {
    eWindow window{0};
    eLabel *label;

    explicit screen(int flags)
    {
        window.move(ePoint{100, 100});
        window.cresize(eSize{500, 350});
        window.setText("GPRS gprslink.example.org");
        label = new eLabel(&window, flags, 0, "eLabel");
        label->move(ePoint{10, 10});
        label->resize(eSize{480, 270});
    }
};

} // namespace

void paintBench(std::ostream &out)
{
    // Character widths come from LC_CTYPE, as on a viewer's terminal.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::filesystem::create_directories(std::filesystem::path(pictureFile).parent_path());
    const boxhost::terminalPainter cells(true);
    const boxhost::screenLayout cellLayout(cells.metrics());
    const boxhost::picturePainter picture;

    benchTable table("Painting the window as the label's text grows", "label holding the text",
                     "label holding 1 KiB of lines");
    // The plugins keep the last 64 KiB or so of what the script printed: no label holds more.
    struct textCase {
        const char *what;
        std::string text;
    };
    // The first entry must stay the small text, because the table loop below uses index 0 as the
    // baseline.
    const textCase cases[] = {
        {"1 KiB of lines", linesOf(1 << 10)},
        {"64 KiB of lines", linesOf(64 << 10)},
        {"one line of 64 KiB, words", oneLineOf(64 << 10)},
        {"one line of 64 KiB, no blank", std::string(64 << 10, 'x')},
    };
    struct paintCase {
        const char *what;
        int decimals;
        std::function<void(const eWindow &)> paint;
    };
    // The lambdas hold references to the painters and the layout above, which therefore have to
    // outlive this array.
    const paintCase painters[] = {
        {"terminal cells", 3,
         [&](const eWindow &window) { cells.paint(cellLayout.layOut({&window})); }},
        {"snapshot (PNG)", 2,
         [&](const eWindow &window) { picture.writePng({&window}, pictureFile); }},
    };
    for (const int flags : {0, 1}) {
        const std::string how = flags ? ", wrapped" : ", cut";
        screen shown(flags);
        for (const paintCase &p : painters) {
            // One list of round results per text, under the same index as in cases.
            std::vector<std::vector<double>> millis(std::size(cases));
            for (int round = 0; round < rounds; ++round)
                for (std::size_t c = 0; c < std::size(cases); ++c) {
                    // Set outside the timed function, so the cost of handing over the text is not
                    // counted as painting.
                    shown.label->setText(cases[c].text);
                    millis[c].push_back(millisPerPaint([&] { p.paint(shown.window); }));
                }
            // Starts at 1, since index 0 is the baseline and would only be compared with itself.
            for (std::size_t c = 1; c < std::size(cases); ++c)
                table.add(std::string(p.what) + ", " + cases[c].what + how, median(millis[c]),
                          median(millis[0]), "ms", p.decimals);
        }
    }
    std::remove(pictureFile);
    table.note("One paint: the layout of the window and the painter's work: the terminal's cells, "
               "or the picture drawn and written as a PNG file, as the snapshot step does. "
               "\"cut\" is the connect window's label, \"wrapped\" the disconnect window's (flag "
               "1). Median of " +
               std::to_string(rounds) +
               " rounds of paints, the texts taking their rounds in turns.");
    table.print(out);
}

} // namespace bench
