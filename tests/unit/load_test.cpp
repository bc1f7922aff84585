// Loading every asset: the order of its failures and the map text.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/sounds.h"
#include "game/sprites.h"
#include "game/stage_grid.h"
#include "test_support.h"

namespace {
using namespace std::string_literals;

// Every test starts from a full set of assets, a map text with an embedded NUL, and a ranking of
// zero bytes.
class LoadTest : public GameTest {
protected:
    LoadTest()
    {
        WriteFakeAssets(dir, "Z\r\nab\0c"s);
        dir.Write("ranking.dat", std::string(476, '\0'));
    }

    // The code Load ends with, or 0 when it returns.
    int LoadCode()
    {
        try {
            game.Load();
        } catch (int code) {
            return code;
        }
        return 0;
    }
};

TEST_F(LoadTest, EverythingLoads)
{
    EXPECT_EQ(LoadCode(), 0);
    EXPECT_TRUE(fake.messages.empty());
    ASSERT_EQ(SoundList.size(), 11u);
    for (int id = 0; id < SoundId::Count; ++id) {
        EXPECT_EQ(fake.SoundFile(SoundList[id]), SoundFiles[id]) << id;
    }
    EXPECT_NE(SoundList[SoundId::Blast], SoundList[SoundId::Blast2]);
    EXPECT_EQ(fake.Image(CharaSprites[0]).file, "ptn_chara.png");
    EXPECT_EQ(fake.Image(FontGlyphs[199]).file, "ptn_font.png");
}

// The checks run in a fixed order: sprite sheets fail with -1, the map with -3, then the sounds. A
// missing sound fails with -10 minus the number already loaded, so a missing get-item sound gives
// -16 after 6 loads. Only the first failure counts, and Load itself shows no message box.
TEST_F(LoadTest, TheFirstFailureEndsLoadingWithItsCode)
{
    struct Case {
        std::vector<const char*> missing;
        int code;
        size_t soundsLoaded;
    };
    const Case cases[] = {
        {{"ptn_chara.png"}, -1, 0},
        {{"ptn_font.png"}, -1, 0},
        {{"ptn_chara.png", "map_data.txt", "sound_play.mp3"}, -1, 0},
        {{"map_data.txt"}, -3, 0},
        {{"map_data.txt", "sound_click.mp3"}, -3, 0},
        {{"sound_play.mp3"}, -10, 0},
        {{"sound_stage.mp3", "sound_click.mp3"}, -11, 1},
        {{"sound_clear.mp3"}, -12, 2},
        {{"sound_put_bomb.mp3"}, -13, 3},
        {{"sound_blast.mp3"}, -14, 4},
        {{"sound_get_item.mp3"}, -16, 6},
        {{"sound_out_enemy.mp3"}, -17, 7},
        {{"sound_out_girl.mp3"}, -18, 8},
        {{"sound_alarm.mp3"}, -19, 9},
        {{"sound_click.mp3"}, -20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.front());
        ResetGameGlobals();
        WriteFakeAssets(dir);
        for (const char* file : c.missing) std::remove(file);
        EXPECT_EQ(LoadCode(), c.code);
        EXPECT_EQ(SoundList.size(), c.soundsLoaded);
        EXPECT_TRUE(fake.messages.empty());
    }
}

// The character sheet is loaded before the glyph sheet, so its failure leaves every glyph entry at
// 0.
TEST_F(LoadTest, AMissingSpriteSheetStopsBeforeTheGlyphSheet)
{
    std::remove("ptn_chara.png");
    EXPECT_EQ(LoadCode(), -1);
    for (int g : FontGlyphs) EXPECT_EQ(g, 0);
}

// The map text is kept byte for byte, whatever its content: empty, containing NUL or 0xff, or
// 10000 bytes long.
TEST_F(LoadTest, MapTextIsTheFileByteForByte)
{
    const std::string cases[] = {"", "Z\r\n0123\r\n"s, "Z\n\0\xff"s, std::string(10000, '1')};
    for (const std::string& text : cases) {
        ResetGameGlobals();
        WriteFakeAssets(dir, text);
        EXPECT_EQ(LoadCode(), 0);
        EXPECT_EQ(MapText.length, static_cast<int32_t>(text.size()));
        EXPECT_EQ(std::string(MapText.bytes.begin(), MapText.bytes.end()), text);
    }
}

// A directory in place of the map file fails with the map's code, -3.
TEST_F(LoadTest, AFolderInPlaceOfTheMapFileFailsCleanly)
{
    std::remove("map_data.txt");
    std::filesystem::create_directory("map_data.txt");
    EXPECT_EQ(LoadCode(), -3);
}
}  // namespace
