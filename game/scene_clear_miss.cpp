#include "game_main.h"

void CGameMain::SceneStageClear() {}
void CGameMain::SceneMiss() {}
