// The 35 x 21 field of tile codes, the map text and its parser.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry.h"

namespace TileCode {
enum : int32_t {
    Floor = 0,
    HardWall = 1,
    SoftBlock = 2,
    SpawnDebug = 4,
    SpawnPumpkin = 40,
    SpawnSkeleton = 56,
    SpawnGhost = 72,
    RedBomb = 88,
    BlueBomb = 92,
    Exit = 100,
    FireUp = 101,
    FireDown = 102,
    FireMax = 103,
    BombUp = 104,
    BombDown = 105,
    SpeedUp = 106,
    SpeedDown = 107,
    Detonator = 108,
    Invincible = 109,
    ExtraLife = 110,
    UsedExit = 116,
    Covered = 0x800,  // flag: the exit or an item still under a soft block
    CoveredExit = Covered + Exit,
};
}

// Laid out column by column: StageGrid[x][y], linear position 21 * x + y.
extern int32_t StageGrid[kGridColumns][kGridRows];

inline bool InGrid(int column, int row)
{
    return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}

// The code of a cell; a cell outside the grid reads as hard wall.
inline int32_t CellAt(int column, int row)
{
    return InGrid(column, row) ? StageGrid[column][row] : TileCode::HardWall;
}

// The cell that a step from pixel (x, y) toward dir enters: the cell of the
// first pixel beyond the sprite's leading edge. False when the position is
// not lined up for a step that way.
inline bool StepTarget(int x, int y, int dir, int& column, int& row)
{
    switch (dir) {
    case Direction::Down:
        if (x % kCellSize != 0) return false;
        column = x / kCellSize;
        row = y / kCellSize + 1;
        return true;
    case Direction::Left:
        if (y % kCellSize != 0) return false;
        column = (x + kCellSize - 1) / kCellSize - 1;
        row = y / kCellSize;
        return true;
    case Direction::Up:
        if (x % kCellSize != 0) return false;
        column = x / kCellSize;
        row = (y + kCellSize - 1) / kCellSize - 1;
        return true;
    case Direction::Right:
        if (y % kCellSize != 0) return false;
        column = x / kCellSize + 1;
        row = y / kCellSize;
        return true;
    default:
        return false;
    }
}

// The whole of "map_data.txt", byte for byte.
struct MapTextBuffer {
    std::vector<char> bytes;
    int32_t length = 0;
};
extern MapTextBuffer MapText;

// Where the text of stage index s (0..11) begins in MapText.
int FindStageText(int stage);
// Rewrites the whole grid from the stage text that begins at start.
void ParseStageText(int start);
