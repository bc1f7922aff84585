/*
 * Runs the title scene through RunFrame with fake keys. The tests check the drawn title text and
 * stretched figure, the stage picker moved by Up and Down, and starting play with S. Frames holds
 * exactly the given keys for one frame each and releases everything afterwards. The picker's state
 * lives in the globals TitleStagePick and TitlePickLatch, so each picker case resets both. It also
 * resets player.m_stage, which the tests expect to stay one below the pick. Q and W held together
 * reveal the pick as two digits at (1000, 600).
 */
#include <vector>

#include "game/sprites.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "scene_test_support.h"

namespace {
class SceneTitleTest : public GameTest {
protected:
    SceneTitleTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        SetMapText(MapOf({}));
    }

    // Runs one title frame per entry with exactly those keys held.
    void Frames(const std::vector<std::vector<int>>& held)
    {
        for (const auto& keys : held) {
            // Releasing first stops keys from one entry leaking into the next.
            fake.ReleaseAllKeys();
            for (int k : keys) fake.SetKey(k, true);
            RunFrame(game, fake);
        }
        // Nothing stays held after the last entry, so later frames start clean.
        fake.ReleaseAllKeys();
    }
};

constexpr int kUp = ScanCode::Up;
constexpr int kDown = ScanCode::Down;
}  // namespace

TEST_F(SceneTitleTest, DrawsTheTitleScreen)
{
    RunFrame(game, fake);
    const auto& f = fake.presented;
    EXPECT_EQ(GlyphTextAt(f, 110, 100, 100, 1), "KABLOOMIX");
    EXPECT_EQ(GlyphTextAt(f, 110, 210, 100, 1), "  VELTO");
    // Only the length of this 21-glyph line is checked, not its text.
    EXPECT_EQ(GlyphTextAt(f, 620, 330, 16, 1).size(), 21u);
    EXPECT_EQ(GlyphTextAt(f, 464, 572, 16, 0), "PUSH [S] KEY");
    bool figure = false;
    for (const BlitRecord& b : f) {
        // This is glyph 'K' of set 1, stretched over the box from (110, 100) to (210, 200).
        if (b.image == FontGlyphs[100 + 'K' - 32] && b.x == 110) {
            EXPECT_TRUE(b.stretched);
            EXPECT_EQ(b.x2, 210);
            EXPECT_EQ(b.y2, 200);
        }
        // At a step of 100, index 2 of "  VELTO" lands at x 310, and its box ends at 400.
        if (b.image == FontGlyphs[100 + 'V' - 32] && b.x == 310) {
            EXPECT_EQ(b.x2, 400);
        }
        if (b.image == CharaSprites[8] && b.stretched && b.x == 510 && b.y == 400 && b.x2 == 610 && b.y2 == 500) {
            figure = true;
        }
    }
    EXPECT_TRUE(figure);
    // The pick shows only while Q and W are held together.
    EXPECT_EQ(GlyphTextAt(f, 1000, 600, 16, 1), "");
    Frames({{ScanCode::Q, ScanCode::W}});
    EXPECT_EQ(GlyphTextAt(fake.presented, 1000, 600, 16, 1), "01");
}

TEST_F(SceneTitleTest, StagePicker)
{
    struct Case {
        const char* name;
        int startPick;
        std::vector<std::vector<int>> frames;
        int pick;
    };
    // Movement acts once per press. A held key counts once, the pick stops at 1 and 50, Up wins
    // when both keys start together, and a second key is ignored while the first is held.
    const Case cases[] = {
        {"three presses", 1, {{kUp}, {}, {kUp}, {}, {kUp}, {}}, 4},
        {"held Up acts once", 1, {{kUp}, {kUp}, {kUp}, {kUp}}, 2},
        {"top stays", 50, {{kUp}, {}}, 50},
        {"bottom stays", 1, {{kDown}, {}}, 1},
        {"Down", 10, {{kDown}, {}, {kDown}}, 8},
        {"both at once: Up", 5, {{kUp, kDown}}, 6},
        {"Down ignored while Up held", 5, {{kUp}, {kUp, kDown}, {kDown}}, 6},
        {"Up ignored while Down held", 5, {{kDown}, {kDown, kUp}, {kUp}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Picker state is global, so it is reset before each case.
        TitleStagePick = c.startPick;
        TitlePickLatch = false;
        player.m_stage = c.startPick - 1;
        Frames(c.frames);
        EXPECT_EQ(TitleStagePick, c.pick);
        EXPECT_EQ(player.m_stage, c.pick - 1);
        Frames({{ScanCode::Q, ScanCode::W}});
        // Picks under 10 show a leading zero, for example "04".
        EXPECT_EQ(GlyphTextAt(fake.presented, 1000, 600, 16, 1), (c.pick < 10 ? "0" : "") + std::to_string(c.pick));
    }
}

TEST_F(SceneTitleTest, FirstGameStartsAtThePickedStage)
{
    // Three separate presses move the pick from 1 to 4, which is stage index 3.
    Frames({{kUp}, {}, {kUp}, {}, {kUp}, {}});
    Frames({{ScanCode::S}});
    EXPECT_EQ(game.m_scene, SceneId::Play);
    EXPECT_EQ(player.m_stage, 3);
    EXPECT_EQ(player.m_state, PlayerState::Playing);
    // The frame that started the stage was presented with the title on it.
    EXPECT_EQ(GlyphTextAt(fake.presented, 464, 572, 16, 0), "PUSH [S] KEY");
}

TEST_F(SceneTitleTest, NewGameIgnoresThePick)
{
    // With NewGame as the start reason, the pick still moves (1 to 3), but play starts at stage 0
    // and the pick stays 3.
    game.m_startReason = StartReason::NewGame;
    player.m_stage = 7;
    Frames({{kUp}, {}, {kUp}, {}});
    EXPECT_EQ(TitleStagePick, 3);
    Frames({{ScanCode::S}});
    EXPECT_EQ(game.m_scene, SceneId::Play);
    EXPECT_EQ(player.m_stage, 0);
    EXPECT_EQ(TitleStagePick, 3);
}
