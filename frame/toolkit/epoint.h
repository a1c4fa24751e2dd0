// Positions and sizes are in pixels, relative to the parent's client area.
#pragma once

struct ePoint {
    int x = 0;
    int y = 0;
};

struct eSize {
    int width = 0;
    int height = 0;
};

// The right and bottom edges are exclusive.
class eRect {
public:
    eRect() = default;
    eRect(ePoint origin, eSize size)
        : m_left(origin.x), m_top(origin.y), m_right(origin.x + size.width),
          m_bottom(origin.y + size.height)
    {}
    int left() const { return m_left; }
    int top() const { return m_top; }
    int right() const { return m_right; }
    int bottom() const { return m_bottom; }
    int width() const { return m_right - m_left; }
    int height() const { return m_bottom - m_top; }

private:
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};
