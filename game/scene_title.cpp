#include "game_main.h"

int32_t TitleStagePick = 1;
bool TitlePickLatch = false;
void CGameMain::SceneTitle() {}
