#include "paintbench.h"

#include <clocale>
#include <functional>
#include <ostream>
#include <string>

#include "benchtable.h"
#include "childrun.h"
#include "elabel.h"
#include "ewindow.h"
#include "picturepainter.h"
#include "screenlayout.h"
#include "terminalpainter.h"

namespace bench {
namespace {

// Paints at least this long, and at least a few times, for each figure.
constexpr double leastSeconds = 0.3;
constexpr int leastPaints = 3;

std::string linesOf(std::size_t bytes)
{
    const std::string line = "a line of what the connection script prints, some sixty bytes\n";
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

// Milliseconds one paint takes, on average.
double millisPerPaint(const std::function<void()> &paint)
{
    int paints = 0;
    const double start = now();
    while (paints < leastPaints || now() - start < leastSeconds) {
        paint();
        ++paints;
    }
    return (now() - start) * 1000 / paints;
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
    const boxhost::terminalPainter cells(true);
    const boxhost::screenLayout cellLayout(cells.metrics());
    const boxhost::picturePainter picture;

    benchTable table("Painting the window as the label's text grows", "label holding the text",
                     "label holding one screenful");
    const std::string screenful = linesOf(20 * 64);
    struct textCase {
        const char *what;
        std::string text;
    };
    const textCase cases[] = {
        {"1 MiB of lines", linesOf(1 << 20)},
        {"16 MiB of lines", linesOf(16 << 20)},
        {"one line of 64 KiB", std::string(64 << 10, 'x')},
        {"one line of 16 MiB", std::string(16 << 20, 'x')},
    };
    for (const int flags : {0, 1}) {
        const std::string how = flags ? ", wrapped" : ", cut";
        screen shown(flags);
        const auto onCells = [&] { cells.paint(cellLayout.layOut({&shown.window})); };
        const auto onPicture = [&] { picture.paint({&shown.window}); };
        shown.label->setText(screenful);
        const double cellsBase = millisPerPaint(onCells);
        const double pictureBase = millisPerPaint(onPicture);
        for (const textCase &c : cases) {
            shown.label->setText(c.text);
            table.add(std::string("terminal cells, ") + c.what + how, millisPerPaint(onCells),
                      cellsBase, "ms", 3);
            table.add(std::string("picture, ") + c.what + how, millisPerPaint(onPicture),
                      pictureBase, "ms", 2);
        }
    }
    table.note("One paint: the layout of the window and the painter's drawing of it. \"cut\" is "
               "the connect window's label, \"wrapped\" the disconnect window's (flag 1).");
    table.print(out);
}

} // namespace bench
