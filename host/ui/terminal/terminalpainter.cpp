/*
 * Converts laid-out screen items from pixels to a grid of character cells. paint() goes through
 * the items in order and picks a drawing method by kind, which usually fills a background and then
 * writes text over it. All pixel positions are rounded by the same rule, in firstCell(), so that
 * backgrounds, marks and text stay aligned with each other. Each item is clipped to the cells of
 * its own clip rectangle.
 */
#include "terminalpainter.h"

#include "keys.h"

namespace boxhost {
namespace {

// This is also correct for a negative numerator.
int ceilDiv(int a, int b)
{
    // Integer division rounds towards zero, which is already upwards for a negative a. With b =
    // 16, 20 gives 35 / 16 = 2 and -20 gives -(20 / 16) = -1. b must be positive.
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Returns the first cell whose centre lies at or after the pixel.
int firstCell(int pixel, int cellSize)
{
    // With 8-pixel cells, cell 0 has its centre at 4. Pixel 4 therefore gives ceilDiv(0, 8) = 0,
    // and pixel 5 gives ceilDiv(1, 8) = 1.
    return ceilDiv(pixel - cellSize / 2, cellSize);
}

cellStyle keyStyle(const std::string &name)
{
    switch (keyFromName(name)) {
    case rcRed:
        return cellStyle::keyRed;
    case rcGreen:
        return cellStyle::keyGreen;
    case rcYellow:
        return cellStyle::keyYellow;
    case rcBlue:
        return cellStyle::keyBlue;
    default:
        return cellStyle::keyOther;
    }
}

// The key mark shows which keyboard letter to press.
std::string keyLetter(const std::string &name)
{
    // Without a letter the mark is a blank, and only its colour shows.
    const remoteKey *key = keyNamed(name);
    return key && key->letter ? std::string(1, key->letter) : std::string(" ");
}

} // namespace

terminalPainter::terminalPainter(bool unicode) : m_metrics(unicode) {}

cellRect terminalPainter::cellsOf(const eRect &r)
{
    const int w = cellMetrics::cellWidth, h = cellMetrics::cellHeight;
    // The right and bottom cells are exclusive. Rectangles that share an edge therefore neither
    // overlap nor leave a gap between them. A narrow one can vanish: left 5 and right 12 both give
    // cell 1, so it has 0 columns.
    const int left = firstCell(r.left(), w), right = firstCell(r.right(), w);
    const int top = firstCell(r.top(), h), bottom = firstCell(r.bottom(), h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

cellRect terminalPainter::windowCells(const std::vector<screenItem> &items)
{
    cellRect cells;
    for (const screenItem &item : items)
        if (item.kind == itemKind::window)
            cells = cellRect::unite(cells, cellsOf(item.clip));
    return cells;
}

cellGrid terminalPainter::paint(const std::vector<screenItem> &items) const
{
    // A later item overwrites the cells of an earlier one, so the order of the items decides what
    // is on top.
    cellGrid grid(screenColumns, screenRows);
    for (const screenItem &item : items) {
        switch (item.kind) {
        case itemKind::window:
            drawWindow(grid, item);
            break;
        case itemKind::label:
            drawLabel(grid, item);
            break;
        case itemKind::button:
            drawButton(grid, item);
            break;
        case itemKind::checkbox:
            drawCheckbox(grid, item);
            break;
        case itemKind::statusBar:
            drawStatusBar(grid, item);
            break;
        case itemKind::plain:
            break;
        }
    }
    return grid;
}

void terminalPainter::drawWindow(cellGrid &grid, const screenItem &item) const
{
    const cellRect clip = cellsOf(item.clip);
    // The order matters: the title bar and the client area are painted over the frame colour,
    // which remains only around them.
    grid.fill(clip, cellStyle::frame);
    const cellRect bar = cellRect::intersect(cellsOf(item.titleBar), clip);
    grid.fill(bar, cellStyle::title);
    grid.fill(cellRect::intersect(cellsOf(item.client), clip), cellStyle::client);
    // Clipping to the bar keeps a long title out of the client area.
    drawText(grid, item, bar);
}

void terminalPainter::drawLabel(cellGrid &grid, const screenItem &item) const
{
    const cellRect clip = cellsOf(item.clip);
    if (item.decorated)
        grid.fill(clip, cellStyle::button);
    drawKeyMark(grid, item);
    drawText(grid, item, clip);
}

void terminalPainter::drawButton(cellGrid &grid, const screenItem &item) const
{
    const cellRect clip = cellsOf(item.clip);
    drawButtonBackground(grid, item, clip);
    drawKeyMark(grid, item);
    drawText(grid, item, clip);
}

void terminalPainter::drawCheckbox(cellGrid &grid, const screenItem &item) const
{
    const cellRect clip = cellsOf(item.clip);
    drawButtonBackground(grid, item, clip);
    const cellRect box = cellsOf(item.checkMark);
    const std::string mark = item.checked ? "[x]" : "[ ]";
    // Centres the three characters on the box. In 5 columns they start at (5 - 3) / 2 = 1. In a
    // single column they start at -1 and stick out by one cell on each side, limited only by the
    // item's clip.
    const int column = box.column + (box.columns - static_cast<int>(mark.size())) / 2;
    // This is the middle row, or the upper of the two middle rows when their number is even.
    const int row = box.row + std::max(0, box.rows - 1) / 2;
    grid.write(column, row, m_metrics.glyphs(mark), clip);
    drawText(grid, item, clip);
}

void terminalPainter::drawButtonBackground(cellGrid &grid, const screenItem &item,
                                           const cellRect &clip) const
{
    // Focus wins over decoration. With neither, the background painted earlier stays visible.
    if (item.focused)
        grid.fill(clip, cellStyle::focus);
    else if (item.decorated)
        grid.fill(clip, cellStyle::button);
}

void terminalPainter::drawStatusBar(cellGrid &grid, const screenItem &item) const
{
    const cellRect clip = cellsOf(item.clip);
    if (item.decorated)
        grid.fill(clip, cellStyle::bar);
    drawText(grid, item, clip);
}

void terminalPainter::drawKeyMark(cellGrid &grid, const screenItem &item) const
{
    if (isEmpty(item.keyMark) || item.keyColour.empty())
        return;
    // The mark may lie partly outside its item, so its letter is centred vertically in the visible
    // part only.
    const cellRect mark = cellRect::intersect(cellsOf(item.keyMark), cellsOf(item.clip));
    if (mark.empty())
        return;
    grid.fill(mark, keyStyle(item.keyColour));
    grid.write(mark.column, mark.row + (mark.rows - 1) / 2,
               m_metrics.glyphs(keyLetter(item.keyColour)), mark);
}

void terminalPainter::drawText(cellGrid &grid, const screenItem &item, const cellRect &clip) const
{
    for (const textLine &line : item.lines) {
        if (line.text.empty())
            continue;
        // Each line has its own pixel origin, which may lie outside the clip. Only the cells
        // inside it are written.
        grid.write(firstCell(line.origin.x, cellMetrics::cellWidth),
                   firstCell(line.origin.y, cellMetrics::cellHeight), m_metrics.glyphs(line.text),
                   clip);
    }
}

} // namespace boxhost
