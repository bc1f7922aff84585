#include "player.h"

int32_t PlayerSpinCounter = 0;
bool BombKeyLatch = false;
void CPlayer::Update() {}
void CPlayer::Move() {}
bool CPlayer::CheckMove(int, int, int) { return false; }
bool CPlayer::CheckBombKeys(BombRequest&) { return false; }
