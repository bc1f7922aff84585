// The shipped sheets and sounds, loaded with SDL_image and SDL_mixer the way
// the kit loads them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string AssetPath(const std::string& name)
{
    return std::string(KABLOOMIX_ASSET_DIR) + "/" + name;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadRgba(const std::string& name)
{
    SurfacePtr loaded(IMG_Load(AssetPath(name).c_str()), SDL_FreeSurface);
    if (!loaded) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

uint8_t AlphaAt(const SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return row[4 * x + 3];
}

struct Coverage {
    int opaque = 0;
    int total = 0;
};

Coverage Measure(const SDL_Surface* s, SDL_Rect r)
{
    Coverage c;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            ++c.total;
            if (AlphaAt(s, x, y) > 0) ++c.opaque;
        }
    return c;
}

// Where each sprite number lies on "ptn_chara.png".
SDL_Rect CharaCell(int index)
{
    if (index < 112) return {32 * (index % 8), 32 * (index / 8), 32, 32};
    if (index < 117) return {32 * (index - 112), 448, 32, 32};
    return {16 * (index - 117), 480, 16, 16};
}

// Where each glyph number lies on "ptn_font.png".
SDL_Rect GlyphCell(int index)
{
    const int set = index / 100;
    const int k = index % 100;
    return {16 * (k % 16), 32 * (k / 16) + 224 * set, 16, 32};
}

// Every sprite the game draws: tiles, both looks of the player, each enemy's
// walk and spin cells, bombs, blasts, exit, items, pop-ups and status icons.
std::vector<int> DrawnSprites()
{
    std::vector<int> drawn{0, 1, 2};
    for (int i = 8; i <= 39; ++i) drawn.push_back(i);
    for (int base : {40, 56, 72})
        for (int offset : {0, 1, 2, 3, 4, 8, 12}) drawn.push_back(base + offset);
    for (int i = 88; i <= 92; ++i) drawn.push_back(i);
    for (int i = 96; i <= 110; ++i) drawn.push_back(i);
    for (int i = 112; i <= 123; ++i) drawn.push_back(i);
    return drawn;
}

class AssetsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(AssetsTest, SpriteSheetHoldsEveryDrawnCell)
{
    SurfacePtr sheet = LoadRgba("ptn_chara.png");
    ASSERT_TRUE(sheet) << IMG_GetError();
    EXPECT_GE(sheet->w, 256);
    EXPECT_GE(sheet->h, 496);
    for (int index : DrawnSprites()) EXPECT_GT(Measure(sheet.get(), CharaCell(index)).opaque, 0) << "sprite " << index;

    // The field is drawn cell by cell onto black, and a bomb's frame is drawn
    // over its first picture: these cells must cover all of their square.
    std::vector<int> solid{0, 1, 2, 88, 89, 90, 91, 92};
    for (int i = 100; i <= 110; ++i) solid.push_back(i);
    solid.push_back(116);  // the taken exit
    for (int index : solid) {
        const Coverage c = Measure(sheet.get(), CharaCell(index));
        EXPECT_EQ(c.opaque, c.total) << "sprite " << index;
    }
}

TEST_F(AssetsTest, GlyphSheetIsCompleteAndHardEdged)
{
    SurfacePtr sheet = LoadRgba("ptn_font.png");
    ASSERT_TRUE(sheet) << IMG_GetError();
    EXPECT_GE(sheet->w, 256);
    EXPECT_GE(sheet->h, 448);

    std::vector<int> drawn;
    for (int code = 33; code <= 126; ++code) {
        drawn.push_back(code - 32);
        drawn.push_back(code - 32 + 100);
    }
    for (int special : {95, 96, 97, 98, 99, 199}) drawn.push_back(special);
    for (int index : drawn) EXPECT_GT(Measure(sheet.get(), GlyphCell(index)).opaque, 0) << "glyph " << index;
    EXPECT_EQ(Measure(sheet.get(), GlyphCell(0)).opaque, 0) << "space";
    EXPECT_EQ(Measure(sheet.get(), GlyphCell(100)).opaque, 0) << "space";

    // Stretched six times over on the title: half-transparent edge pixels
    // would show as blurred halos.
    int soft = 0;
    for (int y = 0; y < sheet->h; ++y)
        for (int x = 0; x < sheet->w; ++x) {
            const uint8_t a = AlphaAt(sheet.get(), x, y);
            if (a != 0 && a != 255) ++soft;
        }
    EXPECT_EQ(soft, 0);

    // The cursor is drawn over a key, so its middle must stay clear.
    const SDL_Rect cursor = GlyphCell(199);
    EXPECT_EQ(Measure(sheet.get(), {cursor.x + 2, cursor.y + 3, 12, 26}).opaque, 0);
}

class AssetSoundsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenAudio()) {
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            ASSERT_TRUE(OpenAudio()) << Mix_GetError();
        }
        Mix_Init(MIX_INIT_MP3);
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static bool OpenAudio()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    struct Decoded {
        double seconds = 0;
        double peak = 0;  // of full scale
    };
    Decoded Decode(const std::string& name)
    {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV(AssetPath(name).c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        if (!chunk) return d;
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(int16_t);
        int peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        d.seconds = static_cast<double>(count) / channels / frequency;
        d.peak = peak / 32768.0;
        Mix_FreeChunk(chunk);
        return d;
    }

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

TEST_F(AssetSoundsTest, EverySoundDecodesUnclippedAndTheMusicFitsItsRole)
{
    const Decoded tune = Decode("sound_play.mp3");
    EXPECT_GE(tune.seconds, 30.0);
    EXPECT_LE(tune.seconds, 60.0);
    // The stage start waits 3.7 s with the jingle looping.
    const Decoded jingle = Decode("sound_stage.mp3");
    EXPECT_GT(jingle.seconds, 1.0);
    EXPECT_LT(jingle.seconds, 3.7);

    const char* const effects[] = {"sound_clear.mp3", "sound_put_bomb.mp3", "sound_blast.mp3",
                                   "sound_get_item.mp3", "sound_out_enemy.mp3", "sound_out_girl.mp3",
                                   "sound_alarm.mp3", "sound_click.mp3"};
    for (const char* name : effects) {
        const Decoded effect = Decode(name);
        EXPECT_GT(effect.seconds, 0.0) << name;
        EXPECT_LT(effect.seconds, 5.0) << name;
        EXPECT_LT(effect.peak, 0.99) << name;
        // All play at one volume, so an effect quieter than the tune is lost in it.
        EXPECT_GT(effect.peak, tune.peak) << name;
    }
    EXPECT_LT(tune.peak, 0.99);
    EXPECT_LT(jingle.peak, 0.99);
}

}  // namespace
