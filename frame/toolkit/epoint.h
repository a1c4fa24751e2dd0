// Pixel geometry: positions and sizes are relative to the parent's client area.
#pragma once

struct ePoint {
    int x = 0;
    int y = 0;
};

struct eSize {
    int width = 0;
    int height = 0;
};

// A rectangle by its edges; right and bottom are exclusive, so width = right - left.
class eRect {
public:
    eRect() = default;
    eRect(ePoint origin, eSize size)
        : x1(origin.x), y1(origin.y), x2(origin.x + size.width), y2(origin.y + size.height)
    {}
    int left() const { return x1; }
    int top() const { return y1; }
    int right() const { return x2; }
    int bottom() const { return y2; }
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }

private:
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
