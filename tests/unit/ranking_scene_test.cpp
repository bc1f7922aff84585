/*
 * Tests the ranking scene's name entry through a fake platform: the drawn table, the on-screen
 * keyboard, name editing, the entry timer and the saved file. The fixture seeds a descending table
 * with row 2 as the fresh entry and starts its timer. Helpers set the keyboard cursor directly and
 * then press Z or Enter. One press is a held frame followed by a released frame, so each key acts
 * once. Results are read back from the name slots, cursor fields, sound counts, presented glyphs
 * and ranking.dat.
 */
#include <cstring>
#include <filesystem>
#include <vector>

#include "game/sounds.h"
#include "game/sprites.h"
#include "platform/kit.h"
#include "scene_test_support.h"

namespace {
// The name entry of a game that just entered the table at row 2.
class RankingSceneTest : public GameTest {
protected:
    RankingSceneTest()
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        fake.SetClock(200000);
        // Scores fall by 1000 per row (row 1 is 6000, row 3 is 4000), so the 5500 written to row 2
        // below keeps the table in order.
        for (int r = 0; r < kRankRows; ++r) {
            ranking.m_entries[r].stage = 9 - r;
            ranking.m_entries[r].score = 7000 - 1000 * r;
        }
        ranking.m_entries[2].stage = 11;
        ranking.m_entries[2].score = 5500;
        // A zeroed name is the empty name the scene starts editing; the draw test expects no text
        // there.
        std::memset(ranking.m_entries[2].name, 0, sizeof ranking.m_entries[2].name);
        ranking.m_editRank = 2;
        // The entry timer counts from here, and the timeout test offsets the clock from this
        // value.
        ranking.m_entryTime = fake.clock();
        game.m_scene = SceneId::Ranking;
    }

    int32_t* Name() { return ranking.m_entries[2].name; }
    std::vector<int32_t> NameVector() { return {Name(), Name() + kNameLength}; }

    // One press: a frame with the keys held, then a frame with none.
    void Press(std::initializer_list<int> keys)
    {
        for (int k : keys) fake.SetKey(k, true);
        RunFrame(game, fake);
        // The release frame is needed because the scene acts only when a key goes down; a key
        // still held does nothing more.
        fake.ReleaseAllKeys();
        RunFrame(game, fake);
    }

    void MoveCursorTo(int row, int column)
    {
        // Rows 0 to 5 hold 16 keys each and row 6 holds 3.
        ranking.m_keyRow = row;
        ranking.m_keyCol = column;
    }

    void Type(const std::string& text)
    {
        for (char c : text) {
            // Keys run from code 32 in rows of 16, so 'A' (65) is 33 keys in: row 2, column 1.
            MoveCursorTo((c - 32) / 16, (c - 32) % 16);
            Press({ScanCode::Z});
        }
    }
};

std::vector<int32_t> Codes(const std::string& text, int32_t fill)
{
    // Unused slots get the fill: 0 for a fresh name, 32 for a name that CLEAR filled with spaces.
    std::vector<int32_t> v(kNameLength, fill);
    for (size_t i = 0; i < text.size(); ++i) v[i] = static_cast<unsigned char>(text[i]);
    return v;
}
}  // namespace

TEST_F(RankingSceneTest, DrawsTheTableWithTheNewRowInTheSecondSet)
{
    ranking.m_entries[4].name[0] = 'Q';
    // Codes with no glyph draw nothing but keep their 16-pixel slot, which is why Z, at index 4,
    // is read 64 pixels right of the name start.
    ranking.m_entries[4].name[1] = 5;     // foreign codes from a changed file
    ranking.m_entries[4].name[2] = 1000;
    ranking.m_entries[4].name[3] = -7;
    ranking.m_entries[4].name[4] = 'Z';
    RunFrame(game, fake);
    const auto& f = fake.presented;
    EXPECT_EQ(GlyphTextAt(f, 384, 50, 16, 0), "KABLOOMIX VT -RANKING-");
    // Rows sit 50 pixels apart from y 220, so row 2 is at 320 and row 4 at 420; the new row is
    // read in glyph set 1 and the others in set 0.
    EXPECT_EQ(GlyphTextAt(f, 50, 320, 16, 1), "03");
    EXPECT_EQ(GlyphTextAt(f, 130, 320, 16, 1), "11");
    EXPECT_EQ(GlyphTextAt(f, 242, 320, 16, 1), "0005500");
    EXPECT_EQ(GlyphTextAt(f, 402, 320, 16, 1), "");
    EXPECT_TRUE(DrawnAt(f, FontGlyphs[99], 402, 320));
    EXPECT_EQ(GlyphTextAt(f, 50, 220, 16, 0), "01");
    EXPECT_EQ(GlyphTextAt(f, 242, 270, 16, 0), "0006000");
    EXPECT_EQ(GlyphTextAt(f, 402, 420, 16, 0), "Q");
    EXPECT_EQ(GlyphTextAt(f, 402 + 64, 420, 16, 0), "Z__________");
    EXPECT_EQ(GlyphTextAt(f, 650, 630, 16, 0), "CURSOR-KEY  SELECT [Z] KEY");
    EXPECT_EQ(GlyphTextAt(f, 950, 150, 16, 1), "TIME:60");
    // The keyboard's top row, 24 pixels per key from x 700, shows codes 32 to 47.
    EXPECT_EQ(GlyphTextAt(f, 700, 250, 24, 0), " !\"#$%&'()*+,-./");
    EXPECT_TRUE(DrawnAt(f, FontGlyphs[98], 748, 550));
    EXPECT_TRUE(DrawnAt(f, FontGlyphs[199], 700, 250));  // the cursor on the space key
}

TEST_F(RankingSceneTest, TypingClearAndTheNamePosition)
{
    Type("AB");
    EXPECT_EQ(NameVector(), Codes("AB", 0));
    EXPECT_EQ(ranking.m_namePos, 2);
    EXPECT_EQ(PlayCount(fake, SoundId::Click), 2);

    // LEFT, then a character over the B.
    MoveCursorTo(6, 0);
    Press({ScanCode::Enter});
    // LEFT moved the position back to 1, so the tilde replaces the B and the position returns to
    // 2.
    Type("~");
    EXPECT_EQ(NameVector(), Codes("A~", 0));

    // Sixteen characters: the last one overwrites slot 14.
    Type("0123456789abcdefg");
    EXPECT_EQ(NameVector(), Codes("A~0123456789abg", 0));
    EXPECT_EQ(ranking.m_namePos, 14);

    // RIGHT at 14 and LEFT at 0 change nothing, but click.
    const int clicks = PlayCount(fake, SoundId::Click);
    MoveCursorTo(6, 1);
    Press({ScanCode::Z});
    EXPECT_EQ(ranking.m_namePos, 14);
    MoveCursorTo(5, 15);  // CLEAR
    Press({ScanCode::Z});
    EXPECT_EQ(NameVector(), Codes("", 32));
    EXPECT_EQ(ranking.m_namePos, 0);
    MoveCursorTo(6, 0);
    Press({ScanCode::Z});
    EXPECT_EQ(ranking.m_namePos, 0);
    // Three clicks, for RIGHT, CLEAR and LEFT, although two of them changed nothing.
    EXPECT_EQ(PlayCount(fake, SoundId::Click), clicks + 3);
}

TEST_F(RankingSceneTest, DeleteAndInsert)
{
    struct Case {
        const char* name;
        std::string before;
        int pos;
        int key;
        std::vector<int32_t> after;
    };
    std::vector<int32_t> deleted0 = Codes("BC", 0);
    // Deleting at 0 shifts the rest left, and the freed last slot, 14, becomes a space.
    deleted0[14] = 32;
    // Inserting at 1 shifts slot 1 onward right and puts a space at 1.
    std::vector<int32_t> inserted1 = Codes("A BC", 0);
    std::vector<int32_t> full = Codes("ABCDEFGHIJKLMNO", 0);
    std::vector<int32_t> fullLast = full;
    // At slot 14 there is nothing to shift, so delete and insert both just put a space there.
    fullLast[14] = 32;
    const Case cases[] = {
        {"delete at 0", "ABC", 0, ScanCode::Delete, deleted0},
        {"insert at 1", "ABC", 1, ScanCode::Insert, inserted1},
        {"delete at 14", "ABCDEFGHIJKLMNO", 14, ScanCode::Delete, fullLast},
        {"insert at 14", "ABCDEFGHIJKLMNO", 14, ScanCode::Insert, fullLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> start = Codes(c.before, 0);
        std::copy(start.begin(), start.end(), Name());
        ranking.m_namePos = c.pos;
        Press({c.key});
        EXPECT_EQ(NameVector(), c.after);
        EXPECT_EQ(ranking.m_namePos, c.pos);
    }
}

TEST_F(RankingSceneTest, CursorMovesAndWraps)
{
    struct Case {
        int row, col, key, wantRow, wantCol;
    };
    // Row 6 has only columns 0 to 2. Right and Left wrap within it, and Down from row 5 reaches it
    // only at those columns; from column 3 on, Down skips to row 0. Up from row 0 mirrors this.
    const Case cases[] = {
        {0, 15, ScanCode::Right, 0, 0}, {6, 2, ScanCode::Right, 6, 0}, {3, 4, ScanCode::Right, 3, 5},
        {0, 0, ScanCode::Left, 0, 15},  {6, 0, ScanCode::Left, 6, 2},  {6, 2, ScanCode::Left, 6, 1},
        {5, 2, ScanCode::Down, 6, 2},   {5, 3, ScanCode::Down, 0, 3},  {6, 1, ScanCode::Down, 0, 1},
        {0, 2, ScanCode::Up, 6, 2},     {0, 3, ScanCode::Up, 5, 3},    {6, 0, ScanCode::Up, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
        MoveCursorTo(c.row, c.col);
        fake.SetKey(c.key, true);
        RunFrame(game, fake);
        EXPECT_EQ(ranking.m_keyRow, c.wantRow);
        EXPECT_EQ(ranking.m_keyCol, c.wantCol);
        // The moved cursor shows in the same frame.
        EXPECT_TRUE(DrawnAt(fake.presented, FontGlyphs[199], 700 + 24 * c.wantCol, 250 + 50 * c.wantRow));
        fake.ReleaseAllKeys();
        RunFrame(game, fake);
    }
}

TEST_F(RankingSceneTest, OneKeyPerPress)
{
    // Right and Up together: only Right; a held Up acts only after a release.
    fake.SetKey(ScanCode::Right, true);
    fake.SetKey(ScanCode::Up, true);
    // Both keys go down in the same frame, and only Right acts, moving column 0 to 1.
    RunFrame(game, fake);
    fake.SetKey(ScanCode::Right, false);
    // Up has been held since the first frame, so these frames do nothing.
    RunFrame(game, fake);
    RunFrame(game, fake);
    EXPECT_EQ(ranking.m_keyRow, 0);
    EXPECT_EQ(ranking.m_keyCol, 1);
    fake.ReleaseAllKeys();
    RunFrame(game, fake);
    // After a frame with no keys, Up counts as new and wraps row 0, column 1 to row 6.
    Press({ScanCode::Up});
    EXPECT_EQ(ranking.m_keyRow, 6);
    EXPECT_EQ(PlayCount(fake, SoundId::Click), 2);
}

TEST_F(RankingSceneTest, EntryWritesTheFileAndGoesToTheTitle)
{
    Type("KV");
    // Row 6, column 2 ends the entry, and Enter selects it just as Z does.
    MoveCursorTo(6, 2);
    fake.SetKey(ScanCode::Enter, true);
    RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::Title);
    EXPECT_EQ(game.m_startReason, StartReason::NewGame);

    const std::string file = dir.Read("ranking.dat");
    // 476 bytes is seven 68-byte rows, so row 2 starts at byte 136.
    ASSERT_EQ(file.size(), 476u);
    RankEntry row;
    std::memcpy(&row, file.data() + 2 * 68, sizeof row);
    EXPECT_EQ(row.stage, 11);
    EXPECT_EQ(row.score, 5500);
    EXPECT_EQ(std::vector<int32_t>(row.name, row.name + kNameLength), Codes("KV", 0));
}

TEST_F(RankingSceneTest, TheEntryEndsAfterSixtySeconds)
{
    Type("X");
    // With 999 ms left, the timer reads 01.
    fake.SetClock(ranking.m_entryTime + 59001);
    RunFrame(game, fake);
    EXPECT_EQ(GlyphTextAt(fake.presented, 1030, 150, 16, 1), "01");
    // At exactly 60000 ms the entry is still open; only the next millisecond ends it and writes
    // the file.
    fake.SetClock(ranking.m_entryTime + 60000);
    RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::Ranking);
    EXPECT_FALSE(dir.Exists("ranking.dat"));
    fake.SetClock(ranking.m_entryTime + 60001);
    RunFrame(game, fake);
    EXPECT_EQ(game.m_scene, SceneId::Title);
    EXPECT_EQ(dir.Read("ranking.dat").size(), 476u);
}

TEST_F(RankingSceneTest, AFailedWriteStillGoesToTheTitle)
{
    // A directory at the file's path makes the write fail.
    std::filesystem::create_directory("ranking.dat");
    MoveCursorTo(6, 2);
    Press({ScanCode::Z});
    EXPECT_EQ(game.m_scene, SceneId::Title);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Save File Error : ranking.dat");
    // The new row stays in memory after the failed save.
    EXPECT_EQ(ranking.m_entries[2].score, 5500);
}
