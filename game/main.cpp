#include <csignal>

#include "game/game_main.h"
#include "platform/sdl_backend.h"
#include "ranking/ranking.h"

int main()
{
    // Past a file-size limit a write fails like any other instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    InstallSdlBackend();
    CPlayer player;
    CRanking ranking;
    CGameMain* game = new CGameMain(&player, &ranking);
    game->Run();
    delete game;
    return 0;
}
