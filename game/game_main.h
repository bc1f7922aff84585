// The game: player, bombs, enemies, ranking and the scenes that run them.
#pragma once

#include <cstdint>

#include "bomb.h"
#include "enemy.h"
#include "game_frame.h"
#include "player.h"

class CRanking;

constexpr int kBombSlots = 10;
constexpr int kEnemySlots = 10;

class CGameMain final : public CGameFrame {
public:
    // The player and ranking records belong to the caller and outlive the game.
    CGameMain(CPlayer* player, CRanking* ranking);
    ~CGameMain();
    CGameMain(const CGameMain&) = delete;
    CGameMain& operator=(const CGameMain&) = delete;

    void Load() override;
    void Save() override;
    void Init() override;
    void StartStage() override;
    void SceneTitle() override;
    void ScenePlay() override;
    void SceneStageClear() override;
    void SceneMiss() override;
    void SceneRanking() override;

    // The one rule for every scene switch.
    void ChangeScene(int scene) override;

    // Field and countdown.
    void DrawField();

    // Bomb steps.
    void LayBomb(const BombRequest& request);
    void CheckDetonator();
    void UpdateBombs();
    void IgniteBombs();
    void FreeBomb(int slot);

    // Enemy steps.
    void SpawnEnemies();
    void UpdateEnemies();
    void HitEnemies();
    void BumpEnemies();
    void FreeEnemies();

    // Play rules.
    void PlayerOut();
    void ClearStartArea();

    CPlayer* m_player;
    CBomb* m_bombs[kBombSlots] = {};
    CEnemy* m_enemies[kEnemySlots] = {};
    CRanking* m_ranking;
    int32_t m_startReason = StartReason::FirstGame;

private:
    void BlastHitsPlayer();
    void EnemyTouchesPlayer();
    void DeleteEnemy(int slot);
};

// The title's stage picker (1..50) and its key latch; never reset.
extern int32_t TitleStagePick;
extern bool TitlePickLatch;
