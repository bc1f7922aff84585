// Pumpkins, skeletons, ghosts and the standing debug kind.
#pragma once

#include <cstdint>

namespace EnemyState {
enum : int32_t { Done = 0, Alive = 1, Hit = 2, Popup = 3 };
}

// Process-wide, never reset.
extern int32_t EnemySpinCounter;
extern bool PumpkinLeftFirst;

// Whether an enemy at pixel (x, y) may move in dir: only onto floor.
bool EnemyCanMove(int x, int y, int dir);

class CEnemy {
public:
    virtual ~CEnemy() = default;
    // One frame of an alive enemy: decide, move, animate, draw.
    virtual void Update(int playerX, int playerY) = 0;

    int32_t m_state = EnemyState::Alive;
    int32_t m_sprite = 40;
    int32_t m_frame = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_dir = 0;
    int32_t m_speed = 1;
    int32_t m_popup = 0;
    int32_t m_time = 0;

protected:
    // Moves one step along m_dir, animates and draws.
    void Walk();
    // Picks random directions until one is free; keeps m_dir if none is.
    void PickRandomDirection();
    void Draw() const;

    friend class CGameMain;
};

class CEnemyPumpkin : public CEnemy {
public:
    void Update(int playerX, int playerY) override;
};

class CEnemySkeleton : public CEnemy {
public:
    CEnemySkeleton() { m_sprite = 56; }
    void Update(int playerX, int playerY) override;
};

class CEnemyGhost : public CEnemy {
public:
    CEnemyGhost() { m_sprite = 72; }
    void Update(int playerX, int playerY) override;
};

class CEnemyDebug : public CEnemy {
public:
    void Update(int playerX, int playerY) override;
};
