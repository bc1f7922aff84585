#include "game/game_main.h"
#include "platform/sdl_backend.h"
#include "ranking/ranking.h"

int main()
{
    InstallSdlBackend();
    CPlayer player;
    CRanking ranking;
    CGameMain* game = new CGameMain(&player, &ranking);
    game->Run();
    delete game;
    return 0;
}
