// Shared fixture for headless game tests: a fake kit, a fresh working
// directory, the game object with its records, and process-wide tables put
// back to their start-of-run values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/game_main.h"
#include "platform/fake/fake_backend.h"
#include "ranking/ranking.h"

// Every process-wide value of the game back to its value at program start.
void ResetGameGlobals();

// Fills the sprite and glyph tables with handles of the fake kit as the
// real loaders would (needs sheet files in the working directory: use
// WriteFakeAssets first).
void LoadFakeSheets();

// Fills SoundList with eleven fake handles, one per SoundId, as loading
// would (needs WriteFakeAssets first). The fake names each handle's file.
void LoadFakeSounds();

// Empty stand-ins for every file the game loads, and a map text.
void WriteFakeAssets(const FakeWorkDir& dir, const std::string& mapText = "");

// Sets MapText from a string.
void SetMapText(const std::string& text);

// Fills the whole grid with one code, then draws the outline of hard walls.
void FillGridWithWalls(int32_t inside = 0);

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    FakeBackend fake;
    FakeWorkDir dir;
    CPlayer player;
    CRanking ranking;
    CGameMain game{&player, &ranking};
};
