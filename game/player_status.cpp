#include "player.h"

void CPlayer::DrawStatus() const {}
