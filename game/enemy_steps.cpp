#include "game_main.h"

void CGameMain::SpawnEnemies() {}
void CGameMain::UpdateEnemies() {}
void CGameMain::HitEnemies() {}
void CGameMain::BumpEnemies() {}
void CGameMain::FreeEnemies() {}
void CGameMain::DeleteEnemy(int) {}
