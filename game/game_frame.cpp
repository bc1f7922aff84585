#include "game_frame.h"

int32_t FrameEndTime = 0;

void CGameFrame::Run() {}
