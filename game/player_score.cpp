#include "player.h"

void CPlayer::AddScore(int points) { m_score += points; }
