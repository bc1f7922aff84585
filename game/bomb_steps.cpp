#include "game_main.h"

void CGameMain::LayBomb(const BombRequest&) {}
void CGameMain::CheckDetonator() {}
void CGameMain::UpdateBombs() {}
void CGameMain::IgniteBombs() {}
void CGameMain::FreeBomb(int) {}
