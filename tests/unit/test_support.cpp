/*
 * Helpers shared by the headless game tests put every process-wide game value back to its start
 * value and write placeholder asset files. They load fake sprite, glyph and sound handles and set
 * up map text or a walled grid. GameTest resets the values in both its constructor and destructor,
 * so each test starts from and leaves the same state.
 */
#include "test_support.h"

#include <cstring>

#include "game/bomb.h"
#include "game/enemy.h"
#include "game/player.h"
#include "game/sounds.h"
#include "game/sprites.h"
#include "game/stage_generator.h"
#include "game/stage_grid.h"
#include "platform/kit.h"

void ResetGameGlobals()
{
    std::memset(StageGrid, 0, sizeof StageGrid);
    MapText = MapTextBuffer{};
    SoundList.clear();
    CurrentMusic = -1;
    for (auto& s : CharaSprites) s = 0;
    for (auto& g : FontGlyphs) g = 0;
    PlayerSpinCounter = 0;
    BombKeyLatch = false;
    BlastSoundOn = false;
    EnemySpinCounter = 0;
    PumpkinLeftFirst = true;
    StageShuffle = ShuffleGenerator{};
    FrameEndTime = 0;
    TitleStagePick = 1;
    TitlePickLatch = false;
    // A fixed seed makes generated stages come out the same on every run.
    SeedRandom(10);
}

void WriteFakeAssets(const FakeWorkDir& dir, const std::string& mapText)
{
    dir.Write("ptn_chara.png", "png");
    dir.Write("ptn_font.png", "png");
    dir.Write("map_data.txt", mapText);
    for (const char* name : {"sound_play.mp3", "sound_stage.mp3", "sound_clear.mp3", "sound_put_bomb.mp3",
                             "sound_blast.mp3", "sound_get_item.mp3", "sound_out_enemy.mp3",
                             "sound_out_girl.mp3", "sound_alarm.mp3", "sound_click.mp3"}) {
        dir.Write(name, "mp3");
    }
}

void LoadFakeSheets()
{
    LoadCharaSprites();
    LoadFontGlyphs();
}

void LoadFakeSounds()
{
    SoundList.clear();
    // Clearing first keeps repeated calls from appending a second set of handles.
    for (const char* f : SoundFiles) SoundList.push_back(OpenSoundFile(f, 3, -1));
}

void SetMapText(const std::string& text)
{
    MapText.bytes.assign(text.begin(), text.end());
    MapText.length = static_cast<int32_t>(text.size());
}

void FillGridWithWalls(int32_t inside)
{
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            // The grid is indexed [column][row], and every border cell becomes a hard wall.
            const bool edge = x == 0 || y == 0 || x == kGridColumns - 1 || y == kGridRows - 1;
            StageGrid[x][y] = edge ? TileCode::HardWall : inside;
        }
    }
}

GameTest::GameTest() { ResetGameGlobals(); }

GameTest::~GameTest() { ResetGameGlobals(); }
