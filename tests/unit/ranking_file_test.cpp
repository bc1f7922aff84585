// The ranking table, "ranking.dat" and inserting a finished game.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ranking/ranking.h"
#include "test_support.h"

namespace {
using namespace std::string_literals;

constexpr int kIntsPerRow = 17;
constexpr int kFileInts = kRankRows * kIntsPerRow;

std::string LittleEndian(uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A file whose i-th 32-bit value is 0x11223300 + i.
std::string NumberedFile(size_t bytes)
{
    std::string all;
    for (int i = 0; i < kFileInts + 50; ++i) all += LittleEndian(0x11223300u + i);
    return all.substr(0, bytes);
}

// The table's i-th 32-bit value, in file order.
int32_t ValueAt(const CRanking& r, int i)
{
    const RankEntry& row = r.m_entries[i / kIntsPerRow];
    const int field = i % kIntsPerRow;
    return field == 0 ? row.stage : field == 1 ? row.score : row.name[field - 2];
}

int32_t InitialValue(int i)
{
    const int field = i % kIntsPerRow;
    return field == 0 ? 10 : field == 1 ? 3000 : '_';
}

std::vector<std::string> MessageTexts(const FakeBackend& fake)
{
    std::vector<std::string> texts;
    for (const MessageRecord& m : fake.messages) {
        EXPECT_EQ(m.caption, "MESSAGE");
        texts.push_back(m.text);
    }
    return texts;
}

int ReadCode(CRanking& r)
{
    try {
        r.ReadFromFile();
    } catch (int code) {
        return code;
    }
    return 0;
}

using RankingFileTest = GameTest;

TEST_F(RankingFileTest, StartsWithSevenDefaultRowsAndNoEntry)
{
    for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(ranking, i), InitialValue(i)) << i;
    EXPECT_EQ(ranking.m_cursorGlyph, 199);
    EXPECT_EQ(ranking.m_keyCol, 0);
    EXPECT_EQ(ranking.m_keyRow, 0);
    EXPECT_EQ(ranking.m_editRank, 0);
    EXPECT_EQ(ranking.m_namePos, 0);
    EXPECT_FALSE(ranking.m_keyLatch);
    EXPECT_EQ(ranking.m_entryTime, 0);
}

TEST_F(RankingFileTest, FirstRunWritesTheDefaultFileAndKeepsItsOwnRows)
{
    ranking.ReadFromFile();
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Load File Error : ranking.dat"});

    const std::string record = "\x0a\0\0\0\xb8\x0b\0\0"s "A\0\0\0B\0\0\0C\0\0\0"s + std::string(48, '\0');
    std::string expected;
    for (int row = 0; row < kRankRows; ++row) expected += record;
    ASSERT_EQ(expected.size(), 476u);
    EXPECT_EQ(dir.Read("ranking.dat"), expected);
    EXPECT_FALSE(dir.Exists("ranking.dat.tmp"));
    for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(ranking, i), InitialValue(i)) << i;

    fake.messages.clear();
    CRanking next;
    next.ReadFromFile();
    EXPECT_TRUE(fake.messages.empty());
    for (const RankEntry& row : next.m_entries) {
        EXPECT_EQ(row.stage, 10);
        EXPECT_EQ(row.score, 3000);
        EXPECT_EQ(std::vector<int32_t>(row.name, row.name + 15),
                  (std::vector<int32_t>{'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(RankingFileTest, AnyLengthOfFileFillsTheTableAsFarAsItReaches)
{
    struct Case {
        size_t bytes;
        int valuesFromFile;
    };
    // 100 bytes: row 0, then row 1's stage, score and name slots 0 to 5.
    const Case cases[] = {{0, 0}, {100, 25}, {136, 34}, {476, kFileInts}, {600, kFileInts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        fake.messages.clear();
        dir.Write("ranking.dat", NumberedFile(c.bytes));
        CRanking r;
        r.ReadFromFile();
        EXPECT_TRUE(fake.messages.empty());
        for (int i = 0; i < kFileInts; ++i) {
            const int32_t expected = i < c.valuesFromFile ? static_cast<int32_t>(0x11223300 + i) : InitialValue(i);
            EXPECT_EQ(ValueAt(r, i), expected) << i;
        }
        EXPECT_EQ(dir.Read("ranking.dat").size(), c.bytes) << "reading leaves the file alone";
    }
}

TEST_F(RankingFileTest, AFileEndingInsideAValueKeepsTheRestOfItsBytes)
{
    // The value's two low bytes come from the file, the high ones are the
    // initial underscore's zero bytes.
    dir.Write("ranking.dat", NumberedFile(102));
    ranking.ReadFromFile();
    EXPECT_EQ(ranking.m_entries[1].name[5], 0x11223300 + 24);
    EXPECT_EQ(ranking.m_entries[1].name[6], 0x3300 + 25);
    EXPECT_EQ(ranking.m_entries[1].name[7], '_');
}

TEST_F(RankingFileTest, WritesEveryRowLittleEndian)
{
    ranking.m_entries[0].stage = 0x01020304;
    ranking.m_entries[0].score = -2;
    ranking.m_entries[6].name[14] = 0x7f;
    dir.Write("ranking.dat", std::string(1000, 'x'));

    EXPECT_TRUE(ranking.WriteToFile());
    EXPECT_TRUE(fake.messages.empty());
    const std::string bytes = dir.Read("ranking.dat");
    ASSERT_EQ(bytes.size(), 476u);
    EXPECT_EQ(bytes.substr(0, 12), "\x04\x03\x02\x01\xfe\xff\xff\xff\x5f\0\0\0"s);
    EXPECT_EQ(bytes.substr(472), "\x7f\0\0\0"s);
    EXPECT_FALSE(dir.Exists("ranking.dat.tmp"));

    CRanking back;
    back.ReadFromFile();
    for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(back, i), ValueAt(ranking, i)) << i;
}

TEST_F(RankingFileTest, NeitherReadableNorCreatableEndsLoadingWithMinusFive)
{
    // A folder named like the file can be neither read nor replaced, even
    // for a user whom permissions don't stop.
    std::filesystem::create_directory("ranking.dat");
    EXPECT_EQ(ReadCode(ranking), -5);
    EXPECT_EQ(MessageTexts(fake),
              (std::vector<std::string>{"Load File Error : ranking.dat", "Save File Error : ranking.dat"}));
    EXPECT_FALSE(dir.Exists("ranking.dat.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory("ranking.dat"));

    fake.messages.clear();
    EXPECT_FALSE(ranking.WriteToFile());
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Save File Error : ranking.dat"});
}

TEST_F(RankingFileTest, AReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "permissions don't stop root";
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    EXPECT_EQ(ReadCode(ranking), -5);
    EXPECT_EQ(fake.messages.size(), 2u);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

    const std::string old = NumberedFile(476);
    dir.Write("ranking.dat", old);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    fake.messages.clear();
    EXPECT_FALSE(ranking.WriteToFile());
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Save File Error : ranking.dat"});
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(dir.Read("ranking.dat"), old);
}

TEST_F(RankingFileTest, AWriteThatFailsHalfWayKeepsTheOldFile)
{
    // A file size limit makes the write stop part-way, as a full disk would.
    const std::string old = NumberedFile(476);
    dir.Write("ranking.dat", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = ranking.WriteToFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Save File Error : ranking.dat"});
    EXPECT_EQ(dir.Read("ranking.dat"), old);
    EXPECT_FALSE(dir.Exists("ranking.dat.tmp"));
}

TEST_F(RankingFileTest, InsertionTakesTheFirstRowItReaches)
{
    struct Case {
        const char* name;
        std::vector<int32_t> scores;  // rows 0..6 before
        int score;
        int row;  // -1: not entered
    };
    const std::vector<int32_t> initial(7, 3000);
    const std::vector<int32_t> spread = {9000, 8000, 5000, 5000, 4000, 3000, 2000};
    const Case cases[] = {
        {"equal to the initial rows goes to the top", initial, 3000, 0},
        {"below every row", initial, 2999, -1},
        {"a tie goes above both tied rows", spread, 5000, 2},
        {"reaching only row 6 replaces it", spread, 2500, 6},
        {"equal to row 6", spread, 2000, 6},
        {"below row 6", spread, 1999, -1},
        {"rows out of order: the first reached from the top", {100, 9000, 50, 7000, 0, 0, 0}, 150, 0},
        {"negative scores from a file", {-5, -6, -7, -8, -9, -10, -11}, -9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRanking r;
        for (int i = 0; i < kRankRows; ++i) {
            r.m_entries[i].score = c.scores[i];
            r.m_entries[i].stage = i;
            r.m_entries[i].name[0] = 'a' + i;
        }
        r.m_keyCol = 5;
        r.m_keyRow = 3;
        r.m_namePos = 7;
        r.m_editRank = 4;
        r.m_keyLatch = true;
        const CRanking before = r;
        fake.SetClock(777);

        EXPECT_EQ(r.InsertScore(42, c.score), c.row >= 0);
        if (c.row < 0) {
            for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(r, i), ValueAt(before, i));
            EXPECT_EQ(r.m_editRank, 4);
            EXPECT_EQ(r.m_namePos, 7);
            EXPECT_EQ(r.m_entryTime, 0);
            continue;
        }
        for (int i = 0; i < c.row; ++i) EXPECT_EQ(r.m_entries[i].stage, i);
        EXPECT_EQ(r.m_entries[c.row].stage, 42);
        EXPECT_EQ(r.m_entries[c.row].score, c.score);
        for (int32_t ch : r.m_entries[c.row].name) EXPECT_EQ(ch, 0);
        for (int i = c.row + 1; i < kRankRows; ++i) {
            EXPECT_EQ(r.m_entries[i].stage, i - 1);
            EXPECT_EQ(r.m_entries[i].score, c.scores[i - 1]);
            EXPECT_EQ(r.m_entries[i].name[0], 'a' + i - 1);
        }
        EXPECT_EQ(r.m_editRank, c.row);
        EXPECT_EQ(r.m_namePos, 0);
        EXPECT_EQ(r.m_keyCol, 0);
        EXPECT_EQ(r.m_keyRow, 0);
        EXPECT_EQ(r.m_entryTime, 777);
        EXPECT_TRUE(r.m_keyLatch);
        EXPECT_EQ(r.m_cursorGlyph, 199);
    }
}
}  // namespace
