/*
 * Checks the kit's drawing on the SDL backend: each test writes a 96 x 32 sheet as a PNG, opens
 * it, cuts a red, a blue and a green 32 x 32 image out of it and starts from a wiped back buffer.
 * Blits then go onto that buffer, and Pixel reads single pixels back through the renderer. Along
 * the way the tests check alpha blending, the blit whose last argument is 0, stretching, wiping,
 * cuts made from other cuts, and how bad handles and rectangles are refused.
 */
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>

#include "platform/fake/fake_backend.h"
#include "sdl_kit_test.h"

namespace {
// Colours are written as 0xRRGGBB, the form Pixel returns once it has masked off alpha.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kGreen = 0x00ff00;

// 96 x 32: red with a clear 16 x 16 top-left corner, then half-transparent
// blue, then green.
void WriteSheet(const char* fileName)
{
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    for (int y = 0; y < 32; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch;
        for (int x = 0; x < 96; ++x) {
            uint8_t r = 0, g = 0, b = 0, a = 255;
            if (x < 32) {
                r = 255;
                // Both red and alpha go to zero, so this 16 x 16 corner is fully transparent
                // black.
                if (x < 16 && y < 16) r = a = 0;
            } else if (x < 64) {
                b = 255;
                // An alpha of 128 makes this blue about half covering: over black it reads near
                // 0x000080.
                a = 128;
            } else {
                g = 255;
            }
            // In RGBA32 the bytes lie in memory as R, G, B, A, whatever the machine's byte order.
            uint8_t* px = row + x * 4;
            px[0] = r;
            px[1] = g;
            px[2] = b;
            px[3] = a;
        }
    }
    ASSERT_EQ(IMG_SavePNG(sheet, fileName), 0) << IMG_GetError();
    SDL_FreeSurface(sheet);
}

class DrawingTest : public SdlKitTest {
protected:
    void SetUp() override
    {
        SdlKitTest::SetUp();
        WriteSheet("sheet.png");
        sheet = OpenImageFile("sheet.png", 0);
        ASSERT_GE(sheet, 0);
        red = CutSubImage(0, 0, 32, 32, sheet);
        blue = CutSubImage(32, 0, 32, 32, sheet);
        green = CutSubImage(64, 0, 32, 32, sheet);
        ASSERT_GE(red, 0);
        ASSERT_GE(blue, 0);
        ASSERT_GE(green, 0);
        // Wiping here means every test starts on a black buffer, which the kBlack checks rely on.
        WipeDrawTarget();
    }

    uint32_t Pixel(int x, int y) const
    {
        SDL_Rect at{x, y, 1, 1};
        uint32_t argb = 0;
        // Reads exactly one ARGB8888 pixel, so the pitch is 4 bytes; the mask drops alpha from the
        // result.
        EXPECT_EQ(SDL_RenderReadPixels(Renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
        return argb & 0xffffff;
    }

    FakeWorkDir dir;
    int sheet = -1, red = -1, blue = -1, green = -1;
};

bool Near(uint32_t actual, uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        // Allows up to 2 per channel, because blending may round differently: 255 * 128 / 255 can
        // come out as 0x7f or 0x80.
        if (std::abs(static_cast<int>((actual >> shift) & 0xff) - static_cast<int>((expected >> shift) & 0xff)) > 2) {
            return false;
        }
    }
    return true;
}

TEST_F(DrawingTest, NativeBlitDrawsTheCutRectangleWithAlpha)
{
    BlitImage(10, 10, green, 1);
    BlitImage(10, 10, red, 1);
    EXPECT_EQ(Pixel(12, 12), kGreen);  // red's clear corner shows what lies below
    EXPECT_EQ(Pixel(30, 30), kRed);
    EXPECT_EQ(Pixel(41, 41), kRed);    // native size: 32 x 32 from (10, 10)
    EXPECT_EQ(Pixel(42, 41), kBlack);
    EXPECT_EQ(Pixel(41, 42), kBlack);

    BlitImage(100, 10, blue, 1);   // half blue over black
    BlitImage(100, 50, green, 1);
    BlitImage(100, 50, blue, 1);   // half blue over green
    EXPECT_TRUE(Near(Pixel(110, 20), 0x000080)) << std::hex << Pixel(110, 20);
    // Green 255 * (1 - 128/255) gives about 0x7f, and blue gives about 0x80.
    EXPECT_TRUE(Near(Pixel(110, 60), 0x007f80)) << std::hex << Pixel(110, 60);
}

TEST_F(DrawingTest, OpaqueBlitReplacesWhatLiesBelow)
{
    BlitImage(10, 10, green, 1);
    // With 0 as the last argument the half-transparent blue comes out as full blue, hiding the
    // green below it.
    BlitImage(10, 10, blue, 0);
    EXPECT_EQ(Pixel(20, 20), 0x0000ffu);
}

TEST_F(DrawingTest, StretchedBlitFillsTheBox)
{
    // The box is 64 x 64, twice the image, so the clear corner covers 200..231; x = 264 and y =
    // 164 lie just outside it.
    BlitStretched(200, 100, 264, 164, red, 1);
    EXPECT_EQ(Pixel(210, 110), kBlack);  // the clear corner, doubled to 32 x 32
    EXPECT_EQ(Pixel(231, 131), kBlack);
    EXPECT_EQ(Pixel(232, 110), kRed);
    EXPECT_EQ(Pixel(263, 163), kRed);
    EXPECT_EQ(Pixel(264, 163), kBlack);
    EXPECT_EQ(Pixel(263, 164), kBlack);
}

TEST_F(DrawingTest, WipeClearsToBlack)
{
    // 1120 x 704 is the screen mode PrepareKit chooses, so this covers the whole target.
    BlitStretched(0, 0, 1120, 704, green, 1);
    EXPECT_EQ(Pixel(1119, 703), kGreen);
    WipeDrawTarget();
    EXPECT_EQ(Pixel(0, 0), kBlack);
    EXPECT_EQ(Pixel(1119, 703), kBlack);
    PresentFrame();
}

TEST_F(DrawingTest, CutsAreRelativeToTheImageCutFrom)
{
    const int blueAndGreen = CutSubImage(32, 0, 64, 32, sheet);
    // Cut coordinates count from blueAndGreen's own corner: (32, 0) within it lands at (64, 0) on
    // the sheet, which is green.
    const int greenOfIt = CutSubImage(32, 0, 32, 32, blueAndGreen);
    ASSERT_GE(greenOfIt, 0);
    BlitImage(0, 40, greenOfIt, 1);
    EXPECT_EQ(Pixel(5, 45), kGreen);
}

TEST_F(DrawingTest, BadHandlesAndRectanglesAreRefused)
{
    EXPECT_EQ(OpenImageFile("missing.png", 0), -1);
    dir.Write("not_a_picture.png", "hello");
    EXPECT_EQ(OpenImageFile("not_a_picture.png", 0), -1);

    struct Cut {
        int x, y, width, height, image;
    };
    // Refused in turn: two bad handles; 80 + 32 running past width 96; 1 + 32 running past height
    // 32; a negative x; a zero width; and 16 + 17 = 33 running past red's 32, even though the
    // sheet itself is wider.
    const Cut refused[] = {
        {0, 0, 32, 32, -1}, {0, 0, 32, 32, 999}, {80, 0, 32, 32, sheet}, {0, 1, 32, 32, sheet},
        {-1, 0, 8, 8, sheet}, {0, 0, 0, 8, sheet}, {16, 0, 17, 8, red},
    };
    for (const Cut& c : refused) {
        EXPECT_EQ(CutSubImage(c.x, c.y, c.width, c.height, c.image), -1) << c.x << "," << c.y << " of " << c.image;
    }

    // Blits with bad handles leave the buffer black instead of failing the test.
    BlitImage(0, 0, -1, 1);
    BlitImage(0, 0, 999, 1);
    BlitStretched(0, 0, 50, 50, -1, 1);
    EXPECT_EQ(Pixel(20, 20), kBlack);
}
}  // namespace
