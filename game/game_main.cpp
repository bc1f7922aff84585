#include "game_main.h"

#include "ranking/ranking.h"

CGameMain::CGameMain(CPlayer* player, CRanking* ranking) : m_player(player), m_ranking(ranking) {}
CGameMain::~CGameMain() {}
void CGameMain::Load() {}
void CGameMain::Save() {}
void CGameMain::Init() {}
void CGameMain::ChangeScene(int scene) { m_scene = scene; }
