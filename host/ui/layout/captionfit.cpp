/*
 * Chooses the largest presentation in which a caption fits its area and returns the placed lines.
 * fitCaption() tries each single-line fit, then two lines in a smaller font, and at last cuts the
 * text at normal size. Each success ends in stackLines(), which measures the chosen rows and sets
 * their origins.
 */
#include "captionfit.h"

#include "rects.h"
#include "textfitter.h"

namespace boxhost {
namespace {

// These are in order of preference.
const TextFit singleLineFits[] = {TextFit::normal, TextFit::condensed, TextFit::small,
                                  TextFit::smallCondensed};
const TextFit twoLineFits[] = {TextFit::small, TextFit::smallCondensed};

// Expects texts that already fit the width, as it neither cuts nor wraps. The block is centred
// vertically as a whole: two lines of 14 pixels in an area of 40 start 6 pixels below its top.
std::vector<TextLine> stackLines(const TextMetrics &metrics, TextRole role, const eRect &area,
                                 const std::vector<std::string> &texts, TextFit fit, bool centred)
{
    const TextFitter fitter(metrics, role, area.width(), fit);
    const int height = metrics.fittedLineHeight(role, fit);
    int y = centredStart(area.top(), area.height(), height * static_cast<int>(texts.size()));
    std::vector<TextLine> lines;
    for (const auto &text : texts) {
        TextLine line;
        line.text = text;
        line.fit = fit;
        line.width = fitter.width(text);
        line.origin =
            ePoint{centred ? centredStart(area.left(), area.width(), line.width) : area.left(), y};
        y += height;
        lines.push_back(std::move(line));
    }
    return lines;
}

// A caption is never broken inside a word.
bool firstRowEndsAtSpace(const std::vector<std::string> &rows, const std::string &text)
{
    // The size test comes first so that the index below stays inside text. For "Box control", a
    // first row "Box" passes and "Box con" does not.
    const std::string &first = rows.front();
    return text.size() > first.size() && text.compare(0, first.size(), first) == 0 &&
           text[first.size()] == ' ';
}

} // namespace

std::vector<TextLine> fitCaption(const TextMetrics &metrics, TextRole role, const eRect &area,
                                 const std::string &text, bool centred)
{
    for (TextFit fit : singleLineFits) {
        const TextFitter fitter(metrics, role, area.width(), fit);
        // A cut that changes nothing is the test for a fit.
        if (fitter.cut(text) == text)
            return stackLines(metrics, role, area, {text}, fit, centred);
    }
    const int normalHeight = metrics.lineHeight(role);
    for (TextFit fit : twoLineFits) {
        // With a normal height of 20 and a small one of 14, an area of 27 pixels is too low for
        // two lines (28). Where the fonts have one height, as in a terminal, the loop ends at
        // once.
        const int height = metrics.fittedLineHeight(role, fit);
        // Two lines need a smaller font and room for both.
        if (height >= normalHeight || 2 * height > area.height())
            break;
        const TextFitter fitter(metrics, role, area.width(), fit);
        const std::vector<std::string> rows = fitter.wrap(text);
        // A first row that breaks inside a word may still end at a space in the narrower font, so
        // the next fit is tried.
        if (rows.size() < 2 || !firstRowEndsAtSpace(rows, text))
            continue;
        if (rows.size() == 2)
            return stackLines(metrics, role, area, rows, fit, centred);
        if (fit == TextFit::smallCondensed) {
            // Even the smallest font needs more lines, so the second one is cut.
            const std::size_t rest = text.find_first_not_of(' ', rows.front().size());
            return stackLines(metrics, role, area, {rows.front(), fitter.cut(text.substr(rest))},
                              fit, centred);
        }
    }
    const TextFitter fitter(metrics, role, area.width());
    return stackLines(metrics, role, area, {fitter.cut(text)}, TextFit::normal, centred);
}

} // namespace boxhost
