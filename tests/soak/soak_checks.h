// What must hold between any two frames of a running game.
#pragma once

#include <string>

class CGameMain;
class FakeBackend;

// The first broken rule found, or an empty string.
std::string CheckGameInvariants(const CGameMain& game, const FakeBackend& fake);
