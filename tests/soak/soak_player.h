// A random but purposeful player for long headless runs: it walks towards
// items, soft blocks and the exit, lays bombs and runs from blasts, mashes
// keys now and then, idles through whole stages now and then, picks stages
// on the title screen and types names, so that every scene and every way
// between them comes up.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "game/geometry.h"

class CGameMain;
class FakeBackend;

class SoakPlayer {
public:
    // wantGeneratedStage: the first game of the run starts past the map file.
    SoakPlayer(std::mt19937& rng, const CGameMain& game, bool wantGeneratedStage);
    // The keys for the frame about to run.
    std::vector<int> ChooseKeys();

private:
    std::vector<int> TitleKeys();
    std::vector<int> PlayKeys();
    std::vector<int> MissKeys();
    std::vector<int> RankingKeys();
    // The direction to walk from a cell; sets lay when a bomb should go here.
    int Plan(bool& lay);
    // The way to walk on from half-way between two cells.
    int HalfWayStep();
    // A random step onto a walkable cell that avoid leaves free, or -1.
    int RandomSafeStep(int cx, int cy, const std::array<bool, kGridColumns * kGridRows>& avoid);
    // A key down one frame and every key up the next, so latched keys act.
    std::vector<int> Tap(int key);
    bool Chance(int oneIn) { return m_rng() % static_cast<unsigned>(oneIn) == 0; }

    std::mt19937& m_rng;
    const CGameMain& m_game;
    int m_scene = -1;
    bool m_tapped = false;
    std::vector<int> m_lastKeys;
    int m_titlePick = 1;
    bool m_firstTitle = true;
    bool m_wantGenerated;
    // Play.
    int m_heldArrow = -1;
    // How the current stage is played.
    enum class Style { Careful, Reckless, Idle } m_style = Style::Careful;
    bool m_powerUp = false;
    int m_mashFrames = 0;
    int m_lastStageTime = 0;
    // Ranking.
    bool m_finishWithEntry = false;
    int m_typed = 0;
};
