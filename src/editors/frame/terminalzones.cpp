#include "editors/frame/terminalzones.h"

namespace pv {

namespace {

struct Zone {
    int terminal;
    int x0, x1, y0, y1; // Z81K layout
    int zx0, zx1, zy0, zy1; // ZK7 layout
};

// The zones of one row step downwards with the slant of the module's edge.
constexpr Zone kZones[] = {
    {8, 24, 45, 2, 27, 84, 104, 2, 31},     {7, 46, 70, 7, 34, 63, 82, 10, 38},
    {6, 71, 93, 14, 41, 41, 61, 17, 45},    {5, 94, 123, 20, 48, 19, 39, 28, 54},
    {4, 24, 45, 110, 128, 84, 104, 96, 125}, {3, 46, 70, 115, 133, 63, 82, 103, 131},
    {2, 71, 93, 120, 138, 41, 61, 108, 136}, {1, 94, 123, 120, 142, 19, 39, 114, 140},
};

} // namespace

int terminalAt(TTerminalLayout layout, int x, int y)
{
    for (const Zone &z : kZones) {
        const bool inside = layout == TTerminalLayout::Z81K
                                ? (x >= z.x0 && x <= z.x1 && y >= z.y0 && y <= z.y1)
                                : (x >= z.zx0 && x <= z.zx1 && y >= z.zy0 && y <= z.zy1);
        if (inside)
            return z.terminal;
    }
    return 0;
}

} // namespace pv
