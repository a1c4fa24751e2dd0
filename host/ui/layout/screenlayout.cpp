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
#include "widgetclass.h"

namespace boxhost {
namespace {

// Paddings and the sizes of the drawn parts, in pixels.
constexpr int titlePadding = 12;
constexpr int labelPaddingX = 4;
constexpr int labelPaddingY = 2;
constexpr int buttonPadding = 8;
constexpr int keyMarkSize = 16;
constexpr int keyMarkGap = 6;
constexpr int boxSize = 20;
constexpr int boxPadding = 8;
constexpr int boxGap = 10;
constexpr int helpPadding = 10;

// The first line of a label that had to leave out lines above, so the viewer knows.
const char *const moreAbove = "\xE2\x80\xA6";

// At most the bytes of raw that can show in a line of maxCharacters: every byte shows as at
// least a quarter of a character.
std::string_view lineHead(std::string_view raw, std::size_t maxCharacters)
{
    return raw.substr(0, std::min(raw.size(), 4 * (maxCharacters + 1)));
}

// Where the last line feed in text is, or npos: a paragraph may be long, and the C library's
// search goes many bytes at a time.
std::size_t lastFeed(std::string_view text)
{
    const void *feed = text.empty() ? nullptr : ::memrchr(text.data(), '\n', text.size());
    return feed ? static_cast<std::size_t>(static_cast<const char *>(feed) - text.data())
                : std::string_view::npos;
}

// The last rows of the paragraph raw wrapped, at most want of them. A paragraph longer than they
// can show is wrapped from a start near its end, taken further back until it makes more rows than
// want: a script that prints megabytes without a line feed costs what the rows shown cost. The
// first row made is always left out, as it may start inside a word; the rows after it break where
// a wrap of the whole paragraph breaks once the two meet at a line's start, which words soon make
// them do (a run without blanks is cut counting from the start taken).
std::vector<std::string> lastRows(const textFitter &fitter, std::string_view raw, std::size_t want)
{
    for (std::size_t window = (want + 1) * fitter.bytesPerLineGuess();; window *= 2) {
        if (window >= raw.size())
            return fitter.wrap(displayLine(raw));
        // The start moves in steps of an eighth of the window as the paragraph grows, so that the
        // rows shown stay put while output is appended.
        const std::size_t step = window / 8 + 1;
        std::string_view tail = raw.substr((raw.size() - window) / step * step);
        const std::size_t blank = tail.find(' ');
        const std::size_t word =
            blank == std::string_view::npos ? blank : tail.find_first_not_of(' ', blank);
        if (word != std::string_view::npos)
            tail.remove_prefix(word); // at a word
        else
            for (int i = 0;
                 i < 3 && !tail.empty() && (static_cast<unsigned char>(tail[0]) & 0xC0) == 0x80;
                 ++i)
                tail.remove_prefix(1); // at a character
        std::vector<std::string> rows = fitter.wrap(displayLine(tail));
        if (rows.size() > want) {
            rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(want));
            return rows;
        }
    }
}

} // namespace

screenLayout::screenLayout(const textMetrics &metrics) : m_metrics(metrics) {}

std::vector<screenItem> screenLayout::layOut(const std::vector<const eWidget *> &windows) const
{
    std::vector<screenItem> items;
    const eRect screen(ePoint{0, 0}, eSize{screenWidth, screenHeight});
    for (const eWidget *window : windows)
        if (window)
            addItems(*window, ePoint{0, 0}, screen, items);
    return items;
}

eButton *screenLayout::buttonAt(eWidget &window, ePoint point) const
{
    const std::vector<screenItem> items = layOut({&window});
    const auto topmost = std::find_if(items.rbegin(), items.rend(), [&](const screenItem &item) {
        return contains(item.clip, point);
    });
    if (topmost == items.rend() ||
        (topmost->kind != itemKind::button && topmost->kind != itemKind::checkbox))
        return nullptr;
    return static_cast<eButton *>(const_cast<eWidget *>(topmost->widget));
}

void screenLayout::addItems(const eWidget &widget, ePoint origin, const eRect &parentClip,
                            std::vector<screenItem> &items) const
{
    if (!widget.isShown())
        return;
    const ePoint at{origin.x + widget.getPosition().x, origin.y + widget.getPosition().y};
    screenItem item;
    item.widget = &widget;
    item.rect = eRect(at, widget.getSize());
    item.clip = intersect(item.rect, parentClip);
    if (isEmpty(item.clip))
        return; // nor can any of its children show
    item.client = item.rect;
    item.focused = widget.hasFocus();
    describe(widget, item);

    const eRect client = moved(widget.getClientRect(), at.x, at.y);
    const eRect childClip = intersect(item.clip, client);
    items.push_back(std::move(item));
    for (const eWidget *child : widget.getChildren())
        addItems(*child, ePoint{client.left(), client.top()}, childClip, items);
}

void screenLayout::describe(const eWidget &widget, screenItem &item) const
{
    const widgetClass which = classOf(widget);
    if (isDecorated(which))
        item.decorated = static_cast<const eDecoWidget &>(widget).isDecoLoaded();
    switch (which) {
    case widgetClass::window:
        describeWindow(widget, item);
        return;
    case widgetClass::checkbox:
        describeCheckbox(widget, item);
        return;
    case widgetClass::button:
        describeButton(widget, item);
        return;
    case widgetClass::statusBar:
        describeStatusBar(widget, item);
        return;
    case widgetClass::label:
        describeLabel(widget, item);
        return;
    case widgetClass::decoWidget:
    case widgetClass::widget:
        return; // drawn as a plain item
    }
}

void screenLayout::describeWindow(const eWidget &window, screenItem &item) const
{
    item.kind = itemKind::window;
    item.role = textRole::title;
    const eRect &r = item.rect;
    item.client = moved(window.getClientRect(), r.left(), r.top());
    item.titleBar = edges(r.left(), r.top(), r.right(), item.client.top());
    const eRect title = edges(item.client.left() + titlePadding, r.top(),
                              item.client.right() - titlePadding, item.client.top());
    placeSingleLine(item, title, window.getText(), false);
}

void screenLayout::describeLabel(const eWidget &widget, screenItem &item) const
{
    const auto &label = static_cast<const eLabel &>(widget);
    item.kind = itemKind::label;
    eRect area = inset(item.rect, labelPaddingX, labelPaddingY);
    // The lines stay above whatever is drawn over the label's foot.
    area = edges(area.left(), area.top(), area.right(),
                 std::min(area.bottom(), uncoveredBottom(widget, item.rect)));
    if (!label.getShortcutPixmap().empty()) {
        const int firstLine = m_metrics.lineHeight(item.role);
        item.keyColour = label.getShortcutPixmap();
        item.keyMark = eRect(ePoint{area.left(), centre(area.top(), firstLine, keyMarkSize)},
                             eSize{keyMarkSize, keyMarkSize});
        area = edges(item.keyMark.right() + keyMarkGap, area.top(), area.right(), area.bottom());
    }
    placeLines(item, area, label.getText(), (label.getFlags() & eLabel::flagWrap) != 0);
}

void screenLayout::describeButton(const eWidget &widget, screenItem &item) const
{
    const auto &button = static_cast<const eButton &>(widget);
    item.kind = itemKind::button;
    eRect area = inset(item.rect, buttonPadding, 0);
    if (!button.getShortcutPixmap().empty()) {
        item.keyColour = button.getShortcutPixmap();
        item.keyMark = eRect(ePoint{area.left(), centre(area.top(), area.height(), keyMarkSize)},
                             eSize{keyMarkSize, keyMarkSize});
        area = edges(item.keyMark.right() + keyMarkGap, area.top(), area.right(), area.bottom());
    }
    placeSingleLine(item, area, button.getText(), true);
}

void screenLayout::describeCheckbox(const eWidget &widget, screenItem &item) const
{
    const auto &box = static_cast<const eCheckbox &>(widget);
    const eRect &r = item.rect;
    item.kind = itemKind::checkbox;
    item.checked = box.isChecked() != 0;
    const int top = centre(r.top(), r.height(), boxSize);
    eRect area;
    if (box.isSwapped()) {
        item.checkMark =
            eRect(ePoint{r.right() - boxPadding - boxSize, top}, eSize{boxSize, boxSize});
        area = edges(r.left() + boxPadding, r.top(), item.checkMark.left() - boxGap, r.bottom());
    } else {
        item.checkMark = eRect(ePoint{r.left() + boxPadding, top}, eSize{boxSize, boxSize});
        area = edges(item.checkMark.right() + boxGap, r.top(), r.right() - boxPadding, r.bottom());
    }
    placeSingleLine(item, area, box.getText(), false);
}

void screenLayout::describeStatusBar(const eWidget &bar, screenItem &item) const
{
    item.kind = itemKind::statusBar;
    item.role = textRole::help;
    placeSingleLine(item, inset(item.rect, helpPadding, 0), bar.getText(), false);
}

void screenLayout::placeSingleLine(screenItem &item, const eRect &area, const std::string &bytes,
                                   bool centred) const
{
    if (isEmpty(area))
        return;
    // A caption has one line: its line breaks read as blanks.
    std::string raw(lineHead(bytes, static_cast<std::size_t>(area.width())));
    std::replace(raw.begin(), raw.end(), '\n', ' ');
    for (textLine &line : fitCaption(m_metrics, item.role, area, displayLine(raw), centred))
        item.lines.push_back(std::move(line));
}

// A label shows its text from the top, one paragraph (the bytes between line feeds) after the
// other, each wrapped or cut to the width. A text with more lines than the label has room for
// shows its last ones, as a log would, under a first line of "…": output that keeps coming stays
// in sight.
void screenLayout::placeLines(screenItem &item, const eRect &area, const std::string &bytes,
                              bool wrap) const
{
    const int height = m_metrics.lineHeight(item.role);
    if (isEmpty(area) || height <= 0)
        return;
    const auto rows = static_cast<std::size_t>(area.height() / height);
    if (rows == 0)
        return;
    const textFitter fitter(m_metrics, item.role, area.width());

    std::string_view text = bytes;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);      // a closing line feed ends the last line; it starts none
    std::vector<std::string> shown; // last line first
    bool leftOut = false;
    for (std::size_t end = text.size();;) {
        const std::size_t feed = lastFeed(text.substr(0, end));
        const std::size_t begin = feed == std::string_view::npos ? 0 : feed + 1;
        const std::string_view raw = text.substr(begin, end - begin);
        std::vector<std::string> fitted;
        if (wrap)
            // One more than the rows left tells whether the paragraph leaves out lines above.
            fitted = lastRows(fitter, raw, rows - shown.size() + 1);
        else
            fitted.push_back(
                fitter.cut(displayLine(lineHead(raw, static_cast<std::size_t>(area.width())))));
        shown.insert(shown.end(), fitted.rbegin(), fitted.rend());
        if (shown.size() > rows || (feed != std::string_view::npos && shown.size() == rows)) {
            leftOut = true;
            break;
        }
        if (feed == std::string_view::npos)
            break;
        end = feed;
    }
    if (leftOut) {
        shown.resize(rows);
        if (rows > 1)
            shown.back() = moreAbove;
    }

    int y = area.top();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it, y += height) {
        textLine line;
        line.text = std::move(*it);
        line.width = fitter.width(line.text);
        line.origin = ePoint{area.left(), y};
        item.lines.push_back(std::move(line));
    }
}

} // namespace boxhost
