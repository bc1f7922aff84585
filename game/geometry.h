// Directions, the field's size and the one nearness test of every collision.
#pragma once

#include <cstdint>

constexpr int kGridColumns = 35;
constexpr int kGridRows = 21;
constexpr int kCellSize = 32;

// 0 down, 1 left, 2 up, 3 right: clockwise on screen, so (d + 1) % 4 turns
// right, (d + 3) % 4 turns left and (d + 2) % 4 turns back.
namespace Direction {
enum : int32_t { Down = 0, Left = 1, Up = 2, Right = 3 };
}
constexpr int kStepX[4] = {0, -1, 0, 1};
constexpr int kStepY[4] = {1, 0, -1, 0};

constexpr int Abs(int v) { return v < 0 ? -v : v; }

// Two pixel positions are near when both distances are under 24.
constexpr bool IsNear(int x1, int y1, int x2, int y2)
{
    return Abs(x1 - x2) < 24 && Abs(y1 - y2) < 24;
}

// "More than limit ms since then", on the 32-bit clock.
inline bool MoreThan(int now, int then, int limit)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then)) > limit;
}

// now - then as a 32-bit signed difference.
inline int32_t Elapsed(int now, int then)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}
