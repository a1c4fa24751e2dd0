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

CellStyle keyStyle(const std::string &name)
{
    switch (keyFromName(name)) {
    case rcRed:
        return CellStyle::keyRed;
    case rcGreen:
        return CellStyle::keyGreen;
    case rcYellow:
        return CellStyle::keyYellow;
    case rcBlue:
        return CellStyle::keyBlue;
    default:
        return CellStyle::keyOther;
    }
}

// The key mark shows which keyboard letter to press.
std::string keyLetter(const std::string &name)
{
    const RemoteKey *key = keyNamed(name);
    return key && key->letter ? std::string(1, key->letter) : std::string(" ");
}

} // namespace

TerminalPainter::TerminalPainter(bool unicode) : m_metrics(unicode) {}

CellRect TerminalPainter::cellsOf(const eRect &r)
{
    const int w = CellMetrics::cellWidth, h = CellMetrics::cellHeight;
    const int left = firstCell(r.left(), w), right = firstCell(r.right(), w);
    const int top = firstCell(r.top(), h), bottom = firstCell(r.bottom(), h);
    return rectFromEdges(left, top, right, bottom);
}

CellRect TerminalPainter::windowCells(const std::vector<ScreenItem> &items)
{
    CellRect cells;
    for (const ScreenItem &item : items)
        if (item.kind == WidgetClass::window)
            cells = unite(cells, cellsOf(item.clip));
    return cells;
}

CellGrid TerminalPainter::paint(const std::vector<ScreenItem> &items) const
{
    CellGrid grid(screenColumns, screenRows);
    for (const ScreenItem &item : items) {
        switch (item.kind) {
        case WidgetClass::window:
            drawWindow(grid, item);
            break;
        case WidgetClass::label:
            drawLabel(grid, item);
            break;
        case WidgetClass::button:
            drawButton(grid, item);
            break;
        case WidgetClass::checkbox:
            drawCheckbox(grid, item);
            break;
        case WidgetClass::statusBar:
            drawStatusBar(grid, item);
            break;
        case WidgetClass::widget:
        case WidgetClass::decoWidget:
            break;
        }
    }
    return grid;
}

void TerminalPainter::drawWindow(CellGrid &grid, const ScreenItem &item) const
{
    const CellRect clip = cellsOf(item.clip);
    grid.fill(clip, CellStyle::frame);
    const CellRect bar = intersect(cellsOf(item.titleBar), clip);
    grid.fill(bar, CellStyle::title);
    grid.fill(intersect(cellsOf(item.client), clip), CellStyle::client);
    drawText(grid, item, bar);
}

void TerminalPainter::drawLabel(CellGrid &grid, const ScreenItem &item) const
{
    const CellRect clip = cellsOf(item.clip);
    if (item.decorated)
        grid.fill(clip, CellStyle::button);
    drawKeyMark(grid, item);
    drawText(grid, item, clip);
}

void TerminalPainter::drawButton(CellGrid &grid, const ScreenItem &item) const
{
    const CellRect clip = cellsOf(item.clip);
    drawButtonBackground(grid, item, clip);
    drawKeyMark(grid, item);
    drawText(grid, item, clip);
}

void TerminalPainter::drawCheckbox(CellGrid &grid, const ScreenItem &item) const
{
    const CellRect clip = cellsOf(item.clip);
    drawButtonBackground(grid, item, clip);
    const CellRect box = cellsOf(item.checkMark);
    const std::string mark = item.checked ? "[x]" : "[ ]";
    const int column = centredStart(box.left(), box.width(), static_cast<int>(mark.size()));
    const int row = box.top() + std::max(0, box.height() - 1) / 2;
    grid.write(column, row, m_metrics.glyphs(mark), clip);
    drawText(grid, item, clip);
}

void TerminalPainter::drawButtonBackground(CellGrid &grid, const ScreenItem &item,
                                           const CellRect &clip) const
{
    if (item.focused)
        grid.fill(clip, CellStyle::focus);
    else if (item.decorated)
        grid.fill(clip, CellStyle::button);
}

void TerminalPainter::drawStatusBar(CellGrid &grid, const ScreenItem &item) const
{
    const CellRect clip = cellsOf(item.clip);
    if (item.decorated)
        grid.fill(clip, CellStyle::bar);
    drawText(grid, item, clip);
}

void TerminalPainter::drawKeyMark(CellGrid &grid, const ScreenItem &item) const
{
    if (isEmpty(item.keyMark) || item.keyColour.empty())
        return;
    const CellRect mark = intersect(cellsOf(item.keyMark), cellsOf(item.clip));
    if (isEmpty(mark))
        return;
    grid.fill(mark, keyStyle(item.keyColour));
    grid.write(mark.left(), mark.top() + (mark.height() - 1) / 2,
               m_metrics.glyphs(keyLetter(item.keyColour)), mark);
}

void TerminalPainter::drawText(CellGrid &grid, const ScreenItem &item, const CellRect &clip) const
{
    for (const TextLine &line : item.lines) {
        if (line.text.empty())
            continue;
        grid.write(firstCell(line.origin.x, CellMetrics::cellWidth),
                   firstCell(line.origin.y, CellMetrics::cellHeight), m_metrics.glyphs(line.text),
                   clip);
    }
}

} // namespace boxhost
