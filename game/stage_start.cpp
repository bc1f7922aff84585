#include "game_main.h"

void CGameMain::StartStage() {}
void CGameMain::ClearStartArea() {}
