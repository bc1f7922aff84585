#include "game_main.h"

void CGameMain::DrawField() {}
