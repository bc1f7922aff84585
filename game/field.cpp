#include "game_main.h"
#include "geometry.h"
#include "platform/kit.h"
#include "sprites.h"
#include "stage_grid.h"

namespace {
constexpr int kSoftBlockSprite = TileCode::SoftBlock;
constexpr int kStageSeconds = 120;

void DrawCell(int column, int row, int32_t sprite)
{
    // A stray code draws nothing rather than read past the sprite table.
    if (sprite < 0 || sprite >= kCharaSpriteCount) return;
    BlitImage(kCellSize * column, kCellSize + kCellSize * row, CharaSprites[sprite], 1);
}

bool IsCovered(int32_t code) { return (code & TileCode::Covered) != 0; }
int32_t Uncovered(int32_t code) { return code & ~TileCode::Covered; }
}  // namespace

void CGameMain::DrawField()
{
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            int32_t& cell = StageGrid[column][row];
            int32_t sprite = cell;
            if (IsCovered(cell)) {
                if (Uncovered(cell) == TileCode::Exit && m_player->m_exitOpen) {
                    // Every enemy is gone: the exit lies open for good.
                    cell = TileCode::Exit;
                    sprite = TileCode::Exit;
                } else {
                    sprite = kSoftBlockSprite;
                }
            }
            DrawCell(column, row, sprite);

            // Developer view: Q and W held show what the soft blocks hide.
            if (IsKeyDown(ScanCode::Q) && IsKeyDown(ScanCode::W) && IsCovered(cell)) {
                DrawCell(column, row, Uncovered(cell));
            }
        }
    }

    const int32_t elapsed = Elapsed(ReadMillisecondClock(), m_sceneTime);
    DrawNumber(1056, 0, kStageSeconds - elapsed / 1000, 3, false);
}
