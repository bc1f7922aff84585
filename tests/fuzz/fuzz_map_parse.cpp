// Any bytes as "map_data.txt": every stage must parse into valid tile codes
// without reading past the text or writing past the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "game/stage_grid.h"

namespace {
// The codes a freshly parsed stage may hold: map characters only.
bool IsParsedCode(int32_t code)
{
    switch (code) {
    case TileCode::Floor:
    case TileCode::HardWall:
    case TileCode::SoftBlock:
    case TileCode::SpawnDebug:
    case TileCode::SpawnPumpkin:
    case TileCode::SpawnSkeleton:
    case TileCode::SpawnGhost:
        return true;
    default:
        return code >= TileCode::CoveredExit && code <= TileCode::Covered + TileCode::ExtraLife;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size buffer, so a read one byte past the text is caught.
    MapText.bytes.assign(data, data + size);
    MapText.bytes.shrink_to_fit();
    MapText.length = static_cast<int32_t>(size);
    for (int stage = 0; stage < 12; ++stage) {
        ParseStageText(FindStageText(stage));
        for (int x = 0; x < kGridColumns; ++x) {
            for (int y = 0; y < kGridRows; ++y) {
                if (!IsParsedCode(StageGrid[x][y])) {
                    std::fprintf(stderr, "stage %d: cell (%d, %d) holds %d\n", stage, x, y, StageGrid[x][y]);
                    std::abort();
                }
            }
        }
    }
    return 0;
}
