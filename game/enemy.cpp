#include "enemy.h"

int32_t EnemySpinCounter = 0;
bool PumpkinLeftFirst = true;
bool EnemyCanMove(int, int, int) { return false; }
void CEnemy::Walk() {}
void CEnemy::PickRandomDirection() {}
void CEnemy::Draw() const {}
void CEnemyPumpkin::Update(int, int) {}
void CEnemySkeleton::Update(int, int) {}
void CEnemyGhost::Update(int, int) {}
void CEnemyDebug::Update(int, int) {}
