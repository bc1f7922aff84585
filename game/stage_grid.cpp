#include "stage_grid.h"

#include <cstring>

int32_t StageGrid[kGridColumns][kGridRows];
MapTextBuffer MapText;

namespace {
constexpr unsigned char kDelimiter = 'Z';
constexpr unsigned char kRowEnd = '\n';

// The code of a map character, or -1 for a byte that takes no cell.
int32_t CodeOfMapCharacter(unsigned char c)
{
    switch (c) {
    case ' ': return TileCode::Floor;
    case '+': return TileCode::HardWall;
    case '#': return TileCode::SoftBlock;
    case '0': return TileCode::SpawnDebug;
    case '1': return TileCode::SpawnPumpkin;
    case '2': return TileCode::SpawnSkeleton;
    case '3': return TileCode::SpawnGhost;
    case '@': return TileCode::CoveredExit;
    case 'P': return TileCode::Covered + TileCode::FireUp;
    case 'p': return TileCode::Covered + TileCode::FireDown;
    case 'M': return TileCode::Covered + TileCode::FireMax;
    case 'B': return TileCode::Covered + TileCode::BombUp;
    case 'b': return TileCode::Covered + TileCode::BombDown;
    case 'S': return TileCode::Covered + TileCode::SpeedUp;
    case 's': return TileCode::Covered + TileCode::SpeedDown;
    case 'R': return TileCode::Covered + TileCode::Detonator;
    case 'D': return TileCode::Covered + TileCode::Invincible;
    case 'L': return TileCode::Covered + TileCode::ExtraLife;
    default: return -1;
    }
}

// The bytes that really exist: the recorded length, but never past the buffer.
int32_t MapTextSize()
{
    const auto stored = static_cast<int32_t>(MapText.bytes.size());
    return MapText.length < stored ? MapText.length : stored;
}
}  // namespace

int FindStageText(int stage)
{
    const int32_t size = MapTextSize();
    int delimiters = 0;
    for (int32_t p = 0; p < size; ++p) {
        if (static_cast<unsigned char>(MapText.bytes[p]) == kDelimiter && ++delimiters == stage + 1) {
            return p + 3;  // "Z", CR, LF
        }
    }
    // Too few delimiters: the stage starts at the end and parses as all floor.
    return size;
}

void ParseStageText(int start)
{
    std::memset(StageGrid, 0, sizeof StageGrid);
    const int32_t size = MapTextSize();
    int x = 0;
    int y = 0;
    for (int32_t p = start < 0 ? 0 : start; p < size; ++p) {
        const auto c = static_cast<unsigned char>(MapText.bytes[p]);
        if (c == kDelimiter) return;
        if (c == kRowEnd) {
            x = 0;
            if (y < kGridRows) ++y;
            continue;
        }
        const int32_t code = CodeOfMapCharacter(c);
        if (code < 0) continue;
        // Cells past the 35th column or the 21st row are dropped.
        if (InGrid(x, y)) StageGrid[x][y] = code;
        if (x < kGridColumns) ++x;
    }
}
