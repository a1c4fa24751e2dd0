/*
 * Turns a tree of widgets into a flat list of items with screen positions, clips and fitted text.
 * layOut() walks each window with addItems(), which places and clips a widget, has describe() fill
 * in what its class needs, and then descends into the children. Captions go through placeCaption()
 * on one or two lines, and label text through placeLabelText(), which keeps the newest lines. A
 * parent stands before its children in the list, and buttonAt() relies on this order to find the
 * topmost item.
 */
#include "screenlayout.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "captionfit.h"
#include "displaytext.h"
#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "labelcover.h"
#include "rects.h"
#include "textfitter.h"
#include "utf8sequence.h"
#include "widgetclass.h"

namespace boxhost {
namespace {

// All sizes are in pixels.
constexpr int titlePadding = 12;
// With both paddings a label's text area is 8 pixels narrower and 4 pixels lower than the label.
constexpr int labelPaddingX = 4;
constexpr int labelPaddingY = 2;
constexpr int buttonPadding = 8;
constexpr int keyMarkSize = 16;
constexpr int keyMarkGap = 6;
constexpr int boxSize = 20;
constexpr int boxPadding = 8;
constexpr int boxGap = 10;
constexpr int helpPadding = 10;

const char *const moreAboveMark = "\xE2\x80\xA6";

// A character takes at most four bytes, so the rest of raw can never show.
std::string_view visiblePrefix(std::string_view raw, std::size_t maxCharacters)
{
    // Callers pass the width in pixels as the number of characters. The extra character leaves a
    // text that is too long still too long, so that it is cut as such. A width of 100 keeps 404
    // bytes. The end may split a character.
    return raw.substr(0, std::min(raw.size(), 4 * (maxCharacters + 1)));
}

// memrchr() is much faster than rfind() on a long paragraph.
std::size_t lastLineFeed(std::string_view text)
{
    // An empty view may hold a null pointer, which memrchr() must not get.
    const void *feed = text.empty() ? nullptr : ::memrchr(text.data(), '\n', text.size());
    return feed ? static_cast<std::size_t>(static_cast<const char *>(feed) - text.data())
                : std::string_view::npos;
}

// Text without another word is advanced to the start of a character instead.
std::string_view skipToWordStart(std::string_view text)
{
    // Skips the rest of a word that the start may have split: "lo  world" becomes "world". Without
    // a space, find() gives npos, and the search from there gives npos too.
    const std::size_t word = text.find_first_not_of(' ', text.find(' '));
    if (word != std::string_view::npos)
        return text.substr(word);
    // A UTF-8 character has at most three continuation bytes. Further ones are ill-formed and are
    // left to displayLine().
    for (int i = 0; i < 3 && !text.empty() && isUtf8Continuation(text.front()); ++i)
        text.remove_prefix(1);
    return text;
}

// Wraps only the end of a long paragraph, so that megabytes without a line feed cost no more than
// the rows that show. The tail doubles until it yields more than count rows. Its first row is
// dropped, because it may start inside a word. A paragraph that is wrapped whole returns all its
// rows.
std::vector<std::string> lastRows(const TextFitter &fitter, std::string_view raw, std::size_t count)
{
    // The guess must be at least one byte, since doubling zero would never reach raw.size() and
    // end the loop.
    for (std::size_t tailSize = (count + 1) * fitter.bytesPerLineGuess();; tailSize *= 2) {
        if (tailSize >= raw.size())
            return fitter.wrap(displayLine(raw));
        // The start moves in steps, so that the rows stay in place while output is appended.
        const std::size_t step = tailSize / 8 + 1;
        // The division rounds the start down to a multiple of step. For a tail of 800 bytes step
        // is 101, so a paragraph of 1000 bytes starts at 101 and still does at 1001. At 1002 the
        // start jumps to 202.
        const std::string_view tail =
            skipToWordStart(raw.substr((raw.size() - tailSize) / step * step));
        std::vector<std::string> rows = fitter.wrap(displayLine(tail));
        // Having more than count rows means that the erase below removes at least the first one,
        // which may be incomplete.
        if (rows.size() > count) {
            rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(count));
            return rows;
        }
    }
}

} // namespace

ScreenLayout::ScreenLayout(const TextMetrics &metrics) : m_metrics(metrics) {}

// A later window comes after an earlier one and its children, so it counts as lying on top. Null
// windows are skipped.
std::vector<ScreenItem> ScreenLayout::layOut(const std::vector<const eWidget *> &windows) const
{
    std::vector<ScreenItem> items;
    const eRect screen(ePoint{0, 0}, eSize{screenWidth, screenHeight});
    for (const eWidget *window : windows)
        if (window)
            addItems(*window, ePoint{0, 0}, screen, items);
    return items;
}

// Lays the window out afresh, so a click meets the widgets where they are now. Only the topmost
// item counts: a label that lies over a button hides it from the click and gives nullptr. Testing
// clip instead of rect keeps cut-off parts from reacting.
eButton *ScreenLayout::buttonAt(eWidget &window, ePoint point) const
{
    const std::vector<ScreenItem> items = layOut({&window});
    const auto topmost = std::find_if(items.rbegin(), items.rend(), [&](const ScreenItem &item) {
        return contains(item.clip, point);
    });
    if (topmost == items.rend() ||
        (topmost->kind != WidgetClass::button && topmost->kind != WidgetClass::checkbox))
        return nullptr;
    // The const_cast is sound because the caller passed a window that is not const. The
    // static_cast needs check boxes to be eButtons too.
    return static_cast<eButton *>(const_cast<eWidget *>(topmost->widget));
}

// origin is the screen position of the parent's client area. If that is at (102, 80), a child at
// position (10, 5) lands at (112, 85). parentClip has been narrowed by each ancestor, so a child
// cannot show outside any of them.
void ScreenLayout::addItems(const eWidget &widget, ePoint origin, const eRect &parentClip,
                            std::vector<ScreenItem> &items) const
{
    if (!widget.isShown())
        return;
    const ePoint at{origin.x + widget.getPosition().x, origin.y + widget.getPosition().y};
    ScreenItem item;
    item.widget = &widget;
    item.rect = eRect(at, widget.getSize());
    item.clip = intersect(item.rect, parentClip);
    if (isEmpty(item.clip))
        return; // Its children are clipped too.
    item.client = item.rect;
    item.focused = widget.hasFocus();
    // The description must be complete before item is moved into the list below.
    describe(widget, item);

    // Children are placed relative to the client area and clipped to it, so they cannot reach into
    // a window's title bar.
    const eRect client = moved(widget.getClientRect(), at.x, at.y);
    const eRect childClip = intersect(item.clip, client);
    items.push_back(std::move(item));
    for (const eWidget *child : widget.getChildren())
        addItems(*child, ePoint{client.left(), client.top()}, childClip, items);
}

void ScreenLayout::describe(const eWidget &widget, ScreenItem &item) const
{
    // The describe functions cast the widget by this kind without a further check, so classOf()
    // must never name a class that the widget is not.
    item.kind = classOf(widget);
    if (isDecorated(item.kind))
        item.decorated = static_cast<const eDecoWidget &>(widget).isDecoLoaded();
    switch (item.kind) {
    case WidgetClass::window:
        describeWindow(widget, item);
        return;
    case WidgetClass::checkbox:
        describeCheckbox(widget, item);
        return;
    case WidgetClass::button:
        describeButton(widget, item);
        return;
    case WidgetClass::statusBar:
        describeStatusBar(widget, item);
        return;
    case WidgetClass::label:
        describeLabel(widget, item);
        return;
    case WidgetClass::decoWidget:
    case WidgetClass::widget:
        return;
    }
}

void ScreenLayout::describeWindow(const eWidget &window, ScreenItem &item) const
{
    item.role = TextRole::title;
    const eRect &r = item.rect;
    item.client = moved(window.getClientRect(), r.left(), r.top());
    // The title bar is the strip between the window's top and its client area. If the client area
    // starts at the top, the strip is empty and placeCaption() adds no text.
    item.titleBar = rectFromEdges(r.left(), r.top(), r.right(), item.client.top());
    const eRect title = rectFromEdges(item.client.left() + titlePadding, r.top(),
                                      item.client.right() - titlePadding, item.client.top());
    placeCaption(item, title, window.getText(), false);
}

void ScreenLayout::describeLabel(const eWidget &widget, ScreenItem &item) const
{
    const auto &label = static_cast<const eLabel &>(widget);
    eRect area = inset(item.rect, labelPaddingX, labelPaddingY);
    // If a sibling covers the label from above the padded top, the edges cross, the area becomes
    // empty and no text is placed.
    area = rectFromEdges(area.left(), area.top(), area.right(),
                         std::min(area.bottom(), uncoveredBottom(widget, item.rect)));
    if (!label.getShortcutPixmap().empty()) {
        const int firstLine = m_metrics.lineHeight(item.role);
        item.keyColour = label.getShortcutPixmap();
        // The mark is centred on the first line, not on the label, which may have many lines. With
        // a line height of 22 it lies 3 pixels below the top of the area.
        item.keyMark = eRect(ePoint{area.left(), centredStart(area.top(), firstLine, keyMarkSize)},
                             eSize{keyMarkSize, keyMarkSize});
        area = rectFromEdges(item.keyMark.right() + keyMarkGap, area.top(), area.right(),
                             area.bottom());
    }
    placeLabelText(item, area, label.getText(), (label.getFlags() & eLabel::flagWrap) != 0);
}

void ScreenLayout::describeButton(const eWidget &widget, ScreenItem &item) const
{
    const auto &button = static_cast<const eButton &>(widget);
    eRect area = inset(item.rect, buttonPadding, 0);
    if (!button.getShortcutPixmap().empty()) {
        item.keyColour = button.getShortcutPixmap();
        item.keyMark =
            eRect(ePoint{area.left(), centredStart(area.top(), area.height(), keyMarkSize)},
                  eSize{keyMarkSize, keyMarkSize});
        // The text now starts 8 + 16 + 6 = 30 pixels from the button's left edge. The caption is
        // centred in what remains, not in the whole button.
        area = rectFromEdges(item.keyMark.right() + keyMarkGap, area.top(), area.right(),
                             area.bottom());
    }
    placeCaption(item, area, button.getText(), true);
}

void ScreenLayout::describeCheckbox(const eWidget &widget, ScreenItem &item) const
{
    const auto &box = static_cast<const eCheckbox &>(widget);
    const eRect &r = item.rect;
    item.checked = box.isChecked() != 0;
    const int top = centredStart(r.top(), r.height(), boxSize);
    eRect area;
    // In a box 200 pixels wide at x = 0, the swapped form has its mark at 172 and its text from 8
    // to 162. The usual form has the mark at 8 and the text from 38 to 192.
    if (box.isSwapped()) {
        item.checkMark =
            eRect(ePoint{r.right() - boxPadding - boxSize, top}, eSize{boxSize, boxSize});
        area = rectFromEdges(r.left() + boxPadding, r.top(), item.checkMark.left() - boxGap,
                             r.bottom());
    } else {
        item.checkMark = eRect(ePoint{r.left() + boxPadding, top}, eSize{boxSize, boxSize});
        area = rectFromEdges(item.checkMark.right() + boxGap, r.top(), r.right() - boxPadding,
                             r.bottom());
    }
    placeCaption(item, area, box.getText(), false);
}

void ScreenLayout::describeStatusBar(const eWidget &bar, ScreenItem &item) const
{
    item.role = TextRole::help;
    placeCaption(item, inset(item.rect, helpPadding, 0), bar.getText(), false);
}

void ScreenLayout::placeCaption(ScreenItem &item, const eRect &area, const std::string &bytes,
                                bool centred) const
{
    if (isEmpty(area))
        return;
    std::string raw(visiblePrefix(bytes, static_cast<std::size_t>(area.width())));
    // Line feeds become spaces before displayLine() sees them, as it would show them as "^J".
    std::replace(raw.begin(), raw.end(), '\n', ' ');
    for (TextLine &line : fitCaption(m_metrics, item.role, area, displayLine(raw), centred))
        item.lines.push_back(std::move(line));
}

// A label with more lines than rows shows the last ones under a "…" row, so that new output stays
// in sight.
void ScreenLayout::placeLabelText(ScreenItem &item, const eRect &area, const std::string &bytes,
                                  bool wrap) const
{
    // The height is also the divisor below, so zero must be ruled out first.
    const int height = m_metrics.lineHeight(item.role);
    if (isEmpty(area) || height <= 0)
        return;
    // Only whole rows count: 70 pixels at a line height of 22 give 3 rows and leave 4 pixels free
    // at the bottom.
    const auto rows = static_cast<std::size_t>(area.height() / height);
    if (rows == 0)
        return;
    const TextFitter fitter(m_metrics, item.role, area.width());

    std::string_view text = bytes;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1); // A final line feed does not start another line.
    std::vector<std::string> rowsBottomUp;
    bool overflows = false;
    // Works from the last line upwards and stops once the rows are full, so the cost does not grow
    // with older output. For "a\nb" the first pass takes "b" and the second, with end at the line
    // feed, takes "a".
    for (std::size_t end = text.size();;) {
        const std::size_t feed = lastLineFeed(text.substr(0, end));
        const std::size_t begin = feed == std::string_view::npos ? 0 : feed + 1;
        const std::string_view raw = text.substr(begin, end - begin);
        // Fewer than rows entries are stored whenever a pass starts, because a full list ends the
        // loop below. The subtraction therefore cannot wrap around.
        std::vector<std::string> fitted;
        if (wrap)
            // The extra row reveals whether the paragraph overflows.
            fitted = lastRows(fitter, raw, rows - rowsBottomUp.size() + 1);
        else
            fitted.push_back(fitter.cut(
                displayLine(visiblePrefix(raw, static_cast<std::size_t>(area.width())))));
        rowsBottomUp.insert(rowsBottomUp.end(), fitted.rbegin(), fitted.rend());
        // Exactly full is an overflow only if a line feed shows that another line lies above.
        // Without one, the text just fits.
        if (rowsBottomUp.size() > rows ||
            (feed != std::string_view::npos && rowsBottomUp.size() == rows)) {
            overflows = true;
            break;
        }
        if (feed == std::string_view::npos)
            break;
        end = feed;
    }
    if (overflows) {
        // The list is at least this long here, so resize() only trims the oldest rows. Its back is
        // the top row on screen: with 3 rows, lines a to e show as "…", d, e. A single row keeps
        // the newest text, which the mark would otherwise replace.
        rowsBottomUp.resize(rows);
        if (rows > 1)
            rowsBottomUp.back() = moreAboveMark;
    }

    int y = area.top();
    // The list runs from bottom to top, so it is read backwards to place the oldest row first.
    for (auto it = rowsBottomUp.rbegin(); it != rowsBottomUp.rend(); ++it, y += height) {
        TextLine line;
        line.text = std::move(*it);
        // The width is taken from line.text, as the string in the list has been moved from.
        line.width = fitter.width(line.text);
        line.origin = ePoint{area.left(), y};
        item.lines.push_back(std::move(line));
    }
}

} // namespace boxhost
