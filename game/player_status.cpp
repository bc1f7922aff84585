/*
 * Draws the status row above the field: stage, high score and score as numbers, then 16-pixel
 * icons in the upper and lower halves of the 32-pixel row for spare lives, the detonator,
 * invincibility, and stock rows of red bombs, blue bombs and fire.
 */
#include "platform/kit.h"
#include "player.h"
#include "sprites.h"

namespace {
constexpr int kLifeIcon = 117;
constexpr int kRedBombIcon = 118;
constexpr int kBlueBombIcon = 119;
constexpr int kEmptyPlaceIcon = 120;
constexpr int kFireIcon = 121;
constexpr int kDetonatorIcon = 122;
constexpr int kInvincibleIcon = 123;

constexpr int kUpperHalf = 0;
constexpr int kLowerHalf = 16;
constexpr int kIconSize = 16;

void DrawIcon(int x, int y, int sprite) { BlitImage(x, y, CharaSprites[sprite], 1); }

// One icon per place: filled while count reaches past it, empty otherwise.
void DrawStockRow(int x, int y, int places, int count, int filledSprite)
{
    // Example: places 8 and count 3 draw three fire icons followed by five empty places.
    for (int k = 0; k < places; ++k) DrawIcon(x + kIconSize * k, y, count > k ? filledSprite : kEmptyPlaceIcon);
}
}  // namespace

void CPlayer::DrawStatus() const
{
    DrawGlyphText(16, 0, "STAGE ", 0);
    DrawNumber(112, 0, m_stage + 1, 2, true);
    DrawGlyphText(176, 0, "HI-SCORE ", 0);
    DrawNumber(320, 0, m_hiScore, 7, true);
    DrawGlyphText(464, 0, "SCORE ", 0);
    DrawNumber(560, 0, m_score, 7, true);

    // The lives beyond the one being played, at most five.
    for (int k = 1; k <= 5; ++k) {
        // Example: with 3 lives, k = 1 and 2 draw icons at x 688 and 704; six or more lives all
        // show five icons.
        if (k < m_lives) DrawIcon(688 + kIconSize * (k - 1), kLowerHalf, kLifeIcon);
    }
    if (m_detonator) DrawIcon(688, kUpperHalf, kDetonatorIcon);
    if (m_invincible) DrawIcon(704, kUpperHalf, kInvincibleIcon);

    DrawStockRow(816, kLowerHalf, 5, m_redBombs, kRedBombIcon);
    DrawStockRow(816, kUpperHalf, 5, m_blueBombs, kBlueBombIcon);
    DrawStockRow(912, kLowerHalf, 8, m_fire, kFireIcon);
}
