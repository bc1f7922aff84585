#include "bomb.h"

bool BlastSoundOn = false;
void CBomb::Update() {}
void CBomb::StartBlast() {}
void CBomb::SpreadBlast() {}
void CBomb::UpdateBlast() {}
void CBomb::Draw() const {}
CBombRed::CBombRed(int x, int y, int power) { m_x = x; m_y = y; m_power = power; }
void CBombRed::UpdateArmed() {}
CBombBlue::CBombBlue(int x, int y, int power) { m_x = x; m_y = y; m_power = power; }
void CBombBlue::UpdateArmed() {}
