#include "game/game_main.h"
#include "ranking.h"

void CRanking::Draw() const {}
bool CRanking::InputName() { return false; }
void CGameMain::SceneRanking() {}
