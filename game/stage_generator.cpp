#include "stage_generator.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "stage_grid.h"

ShuffleGenerator StageShuffle;

int ShuffleGenerator::Next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

namespace {
struct Cell {
    int32_t x;
    int32_t y;
};

constexpr int32_t Hidden(int32_t openCode) { return TileCode::Covered + openCode; }

// What lies under P[1], P[2], ... for each stage index mod 12; 0 ends a row.
constexpr int32_t kItemRows[12][4] = {
    {Hidden(TileCode::FireUp)},
    {Hidden(TileCode::FireDown), Hidden(TileCode::BombUp)},
    {Hidden(TileCode::BombDown), Hidden(TileCode::SpeedUp)},
    {Hidden(TileCode::FireUp), Hidden(TileCode::SpeedDown)},
    {Hidden(TileCode::FireDown), Hidden(TileCode::BombUp), Hidden(TileCode::Detonator)},
    {Hidden(TileCode::BombDown), Hidden(TileCode::Invincible)},
    {Hidden(TileCode::FireUp), Hidden(TileCode::SpeedUp)},
    {Hidden(TileCode::FireDown), Hidden(TileCode::BombUp), Hidden(TileCode::SpeedDown),
     Hidden(TileCode::Detonator)},
    {Hidden(TileCode::BombDown), Hidden(TileCode::Invincible)},
    {Hidden(TileCode::FireUp)},
    {Hidden(TileCode::FireDown), Hidden(TileCode::Detonator), Hidden(TileCode::ExtraLife)},
    {Hidden(TileCode::FireMax), Hidden(TileCode::Invincible)},
};

constexpr int32_t kSpawnByDraw[4] = {TileCode::SoftBlock, TileCode::SpawnPumpkin, TileCode::SpawnSkeleton,
                                     TileCode::SpawnGhost};

// The player's start and the cells next to it stay open so a bomb can be
// laid and escaped at once.
bool InStartCorner(int x, int y)
{
    return (x == 1 && y >= 1 && y <= 4) || (y == 1 && x >= 1 && x <= 4);
}

void Shuffle(std::vector<Cell>& cells)
{
    const int n = static_cast<int>(cells.size());
    for (int i = 1; i < n; ++i) {
        const int m = i + 1;
        int r;
        do {
            r = StageShuffle.Next();
        } while (!(r / m < 32767 / m || 32767 % m == m - 1));
        const int j = r % m;
        if (j != i) std::swap(cells[i], cells[j]);
    }
}

int32_t& CellOf(const Cell& c) { return StageGrid[c.x][c.y]; }
}  // namespace

void GenerateRandomStage(int stage)
{
    int width = 15 + RandomUpTo(20);
    int height = 11 + RandomUpTo(10);
    if (width % 2 == 0) ++width;
    if (height % 2 == 0) ++height;

    std::memset(StageGrid, 0, sizeof StageGrid);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const bool outline = x == 0 || x == width - 1 || y == 0 || y == height - 1;
            const bool pillar = x % 2 == 0 && y % 2 == 0;
            if (outline || pillar) StageGrid[x][y] = TileCode::HardWall;
        }
    }

    for (int y = 1; y <= height - 2; ++y) {
        for (int x = 1; x <= width - 2; ++x) {
            if ((x + y) % 2 == 0 || InStartCorner(x, y)) continue;
            if (RandomUpTo(9) % 2 == 0) StageGrid[x][y] = TileCode::SoftBlock;
        }
    }

    std::vector<Cell> candidates;
    for (int y = 1; y <= height - 2; ++y) {
        for (int x = 1; x <= width - 2; ++x) {
            if (StageGrid[x][y] == TileCode::SoftBlock) candidates.push_back({x, y});
        }
    }
    // Without a single soft block the exit would have no hiding place: put
    // one in the corridor cell of the far corner.
    if (candidates.empty()) {
        const Cell farCorner{width - 3, height - 2};
        CellOf(farCorner) = TileCode::SoftBlock;
        candidates.push_back(farCorner);
    }
    Shuffle(candidates);

    const int n = static_cast<int>(candidates.size());
    CellOf(candidates[0]) = TileCode::CoveredExit;
    // A short list takes as many items as it has places; the exit comes first.
    const int32_t* items = kItemRows[(stage % 12 + 12) % 12];
    for (int k = 1; k <= 4 && k < n && items[k - 1] != 0; ++k) CellOf(candidates[k]) = items[k - 1];

    const int enemyEnd = n >= 15 ? 10 : n - 5;
    for (int k = 5; k < enemyEnd; ++k) CellOf(candidates[k]) = kSpawnByDraw[RandomUpTo(3)];
}
