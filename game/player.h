// The player record: the character on the field and the player's game.
#pragma once

#include <cstdint>

namespace PlayerState {
enum : int32_t { Gone = 0, Playing = 1, OnExit = 2, Out = 3 };
}

// First CharaSprites cell of each look of the player.
constexpr int32_t kPlayerNormalLook = 8;
constexpr int32_t kPlayerInvincibleLook = 24;

// What CPlayer::CheckBombKeys asks the play frame for.
struct BombRequest {
    int32_t x = 0;     // top-left pixel of the cell, field coordinates
    int32_t y = 0;
    int32_t kind = 0;  // a BombKind
};

// Process-wide, never reset.
extern int32_t PlayerSpinCounter;
// One latch shared by Z, X and P.
extern bool BombKeyLatch;

class CPlayer {
public:
    void AddScore(int points);

    void Update();
    void Move();
    bool CheckMove(int x, int y, int dir);
    bool CheckBombKeys(BombRequest& request);
    void DrawStatus() const;

    int32_t m_state = PlayerState::Playing;
    int32_t m_spriteBase = kPlayerNormalLook;
    int32_t m_frame = 0;
    int32_t m_x = 32;
    int32_t m_y = 32;
    int32_t m_dir = 0;
    int32_t m_fire = 3;
    int32_t m_redBombs = 1;
    int32_t m_blueBombs = 0;
    int32_t m_speed = 1;
    bool m_detonator = false;
    bool m_invincible = false;
    int32_t m_invincibleTime = 0;
    int32_t m_lives = 3;
    int32_t m_stateTime = 0;
    bool m_moving = false;
    bool m_exitOpen = false;
    bool m_reachedExit = false;
    int32_t m_stage = 0;
    int32_t m_hiScore = 0;
    int32_t m_score = 0;
    bool m_bonus5000 = false;
    bool m_bonus10000 = false;
};
