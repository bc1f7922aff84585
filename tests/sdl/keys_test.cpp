#include "sdl_kit_test.h"

namespace {
void PushKey(SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

struct GameKey {
    int scanCode;
    SDL_Scancode sdl;
};

const GameKey kGameKeys[] = {
    {ScanCode::Escape, SDL_SCANCODE_ESCAPE}, {ScanCode::Up, SDL_SCANCODE_UP},
    {ScanCode::Left, SDL_SCANCODE_LEFT},     {ScanCode::Right, SDL_SCANCODE_RIGHT},
    {ScanCode::Down, SDL_SCANCODE_DOWN},     {ScanCode::Z, SDL_SCANCODE_Z},
    {ScanCode::X, SDL_SCANCODE_X},           {ScanCode::C, SDL_SCANCODE_C},
    {ScanCode::S, SDL_SCANCODE_S},           {ScanCode::R, SDL_SCANCODE_R},
    {ScanCode::Enter, SDL_SCANCODE_RETURN},  {ScanCode::Insert, SDL_SCANCODE_INSERT},
    {ScanCode::Delete, SDL_SCANCODE_DELETE}, {ScanCode::Q, SDL_SCANCODE_Q},
    {ScanCode::W, SDL_SCANCODE_W},           {ScanCode::P, SDL_SCANCODE_P},
};

// The field's developer view asks for Q once per cell.
constexpr int kFieldCells = 35 * 21;

class KeysTest : public SdlKitTest {
protected:
    static uint64_t KeyPumps() { return static_cast<SdlKit*>(InstalledKitBackend())->KeyPumps(); }
};

TEST_F(KeysTest, EachGameKeyReadsItsOwnSdlKey)
{
    for (const GameKey& key : kGameKeys) {
        SCOPED_TRACE(key.scanCode);
        EXPECT_EQ(IsKeyDown(key.scanCode), 0);
        PushKey(key.sdl, true);
        EXPECT_NE(IsKeyDown(key.scanCode), 0);
        EXPECT_NE(IsKeyDown(key.scanCode), 0);  // still held
        for (const GameKey& other : kGameKeys) {
            if (other.scanCode != key.scanCode) {
                EXPECT_EQ(IsKeyDown(other.scanCode), 0) << other.scanCode;
            }
        }
        PushKey(key.sdl, false);
        EXPECT_EQ(IsKeyDown(key.scanCode), 0);
    }
}

// A frame reads C once per lying bomb, all in one go: every read sees
// the key as it is, so the bombs go off together or not at all, and a key
// let go since the last frame is simply up.
TEST_F(KeysTest, EveryReadOfAFrameSeesWhetherTheKeyIsHeldNow)
{
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "pressed and let go between two frames" : "held across the frame");
        EXPECT_EQ(IsKeyDown(ScanCode::C), 0);  // the frame before
        PushKey(SDL_SCANCODE_C, true);
        if (letGo) PushKey(SDL_SCANCODE_C, false);
        int down = 0;
        for (int cell = 0; cell < kFieldCells; ++cell) down += IsKeyDown(ScanCode::C) != 0;
        EXPECT_EQ(down, letGo ? 0 : kFieldCells);
        PushKey(SDL_SCANCODE_C, false);
    }
}

TEST_F(KeysTest, HeldKeysSurviveTheMessagePump)
{
    PushKey(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_NE(IsKeyDown(ScanCode::Left), 0);
    PushKey(SDL_SCANCODE_LEFT, false);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(IsKeyDown(ScanCode::Left), 0);
}

TEST_F(KeysTest, AFieldOfReadsPumpsAtMostOncePerMillisecond)
{
    const uint64_t start = SDL_GetTicks64();
    EXPECT_EQ(PumpWindowMessages(), 0);
    const uint64_t before = KeyPumps();
    for (int cell = 0; cell < kFieldCells; ++cell) IsKeyDown(ScanCode::Q);
    // None in the message pump's own millisecond, at most one in each later one.
    EXPECT_LE(KeyPumps() - before, SDL_GetTicks64() - start);
}

TEST_F(KeysTest, AReadPumpsOnceTheClockHasMovedOn)
{
    IsKeyDown(ScanCode::Q);
    const uint64_t before = KeyPumps();
    for (const uint64_t pumpedBy = SDL_GetTicks64(); SDL_GetTicks64() == pumpedBy;) {
    }
    IsKeyDown(ScanCode::Q);
    EXPECT_EQ(KeyPumps(), before + 1);
}

TEST_F(KeysTest, CodesWithoutAKeyReadUp)
{
    for (int code : {-1, 0, 84, 255, 256, 100000}) EXPECT_EQ(IsKeyDown(code), 0) << code;
}
}  // namespace
