#include "game_main.h"

void CGameMain::ScenePlay() {}
void CGameMain::PlayerOut() {}
void CGameMain::BlastHitsPlayer() {}
void CGameMain::EnemyTouchesPlayer() {}
