// Checks the shipped "map_data.txt" against the limits its reader relies on,
// with a reader of its own so that a fault in the game's parser cannot hide
// a broken file.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kColumns = 35;
constexpr int kRows = 21;
constexpr int kStages = 12;

std::string ReadMapFile()
{
    std::ifstream in(std::string(KABLOOMIX_ASSET_DIR) + "/map_data.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsCellChar(char c)
{
    return std::string(" +#0123@PpMBbSsRDL").find(c) != std::string::npos;
}

struct Stage {
    // Cells the text does not reach stay floor, as in the game.
    std::array<std::array<char, kRows>, kColumns> cell{};
    bool rowTooLong = false;
    bool tooManyRows = false;

    Stage()
    {
        for (auto& column : cell) column.fill(' ');
    }
    char At(int x, int y) const { return cell[x][y]; }
};

Stage ParseStage(const std::string& text)
{
    Stage stage;
    int x = 0;
    int y = 0;
    for (char c : text) {
        if (c == '\n') {
            x = 0;
            ++y;
        } else if (IsCellChar(c)) {
            if (y >= kRows) stage.tooManyRows = true;
            else if (x >= kColumns) stage.rowTooLong = true;
            else stage.cell[x][y] = c;
            ++x;
        }
    }
    return stage;
}

// The texts between the delimiters, each starting after its "Z" CR LF.
std::vector<std::string> StageTexts(const std::string& file)
{
    std::vector<size_t> delimiters;
    for (size_t i = 0; i < file.size(); ++i)
        if (file[i] == 'Z') delimiters.push_back(i);
    std::vector<std::string> texts;
    for (size_t k = 0; k + 1 < delimiters.size(); ++k)
        texts.push_back(file.substr(delimiters[k] + 3, delimiters[k + 1] - delimiters[k] - 3));
    return texts;
}

using Cell = std::pair<int, int>;
constexpr int kStepX[4] = {0, -1, 0, 1};
constexpr int kStepY[4] = {1, 0, -1, 0};

// Every cell reachable from (1, 1) over cells that pass the test.
template <typename Passable>
std::set<Cell> FloodFrom11(const Stage& stage, Passable passable)
{
    std::set<Cell> seen{{1, 1}};
    std::vector<Cell> todo{{1, 1}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            int nx = x + kStepX[d];
            int ny = y + kStepY[d];
            if (nx < 0 || ny < 0 || nx >= kColumns || ny >= kRows) continue;
            if (!passable(stage.At(nx, ny)) || seen.count({nx, ny})) continue;
            seen.insert({nx, ny});
            todo.push_back({nx, ny});
        }
    }
    return seen;
}

class MapDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = ReadMapFile();
        ASSERT_FALSE(file.empty()) << "map_data.txt missing in " << KABLOOMIX_ASSET_DIR;
        for (const std::string& text : StageTexts(file)) stages.push_back(ParseStage(text));
    }
    std::string file;
    std::vector<Stage> stages;
};

TEST_F(MapDataTest, ThirteenDelimiterLinesAndNoOtherZ)
{
    int count = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] != 'Z') continue;
        ++count;
        ASSERT_LT(i + 2, file.size());
        EXPECT_EQ(file.substr(i + 1, 2), "\r\n") << "delimiter " << count;
        EXPECT_TRUE(i == 0 || file[i - 1] == '\n') << "delimiter " << count << " not at a line start";
    }
    EXPECT_EQ(count, kStages + 1);
    EXPECT_EQ(stages.size(), static_cast<size_t>(kStages));
}

TEST_F(MapDataTest, RowsEndInCrLf)
{
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\n') {
            ASSERT_TRUE(i > 0 && file[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
}

TEST_F(MapDataTest, EveryStageKeepsTheFormatLimits)
{
    for (size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        const Stage& stage = stages[s];
        EXPECT_FALSE(stage.rowTooLong);
        EXPECT_FALSE(stage.tooManyRows);
        for (int x = 0; x < kColumns; ++x) {
            EXPECT_EQ(stage.At(x, 0), '+') << "top edge at column " << x;
            EXPECT_EQ(stage.At(x, kRows - 1), '+') << "bottom edge at column " << x;
        }
        for (int y = 0; y < kRows; ++y) {
            EXPECT_EQ(stage.At(0, y), '+') << "left edge at row " << y;
            EXPECT_EQ(stage.At(kColumns - 1, y), '+') << "right edge at row " << y;
        }
        int spawns = 0;
        int exits = 0;
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                char c = stage.At(x, y);
                if (c >= '0' && c <= '3') ++spawns;
                if (c == '@') ++exits;
            }
        EXPECT_GE(spawns, 1);
        EXPECT_LE(spawns, 10);
        EXPECT_EQ(exits, 1);
    }
}

// The player starts at (1, 1) with one bomb of length 3: she must be able
// to lay it there and walk out of its cross over floor alone.
TEST_F(MapDataTest, StartCornerLetsThePlayerEscapeHerFirstBomb)
{
    for (size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        const Stage& stage = stages[s];
        EXPECT_EQ(stage.At(1, 1), ' ');
        EXPECT_EQ(stage.At(1, 2), ' ');
        EXPECT_EQ(stage.At(2, 1), ' ');
        // A retry moves enemies out of those three cells two cells down,
        // without looking where they land.
        EXPECT_EQ(stage.At(1, 3), ' ');
        EXPECT_EQ(stage.At(1, 4), ' ');
        EXPECT_EQ(stage.At(2, 3), ' ');

        std::set<Cell> blast{{1, 1}};
        for (int d = 0; d < 4; ++d)
            for (int k = 1; k <= 2; ++k) {
                int x = 1 + kStepX[d] * k;
                int y = 1 + kStepY[d] * k;
                if (stage.At(x, y) != ' ') break;
                blast.insert({x, y});
            }
        bool escape = false;
        for (const Cell& cell : FloodFrom11(stage, [](char c) { return c == ' '; }))
            escape = escape || !blast.count(cell);
        EXPECT_TRUE(escape);
    }
}

// Enemies walk on floor only; one walled in on all sides could never pick a
// direction, and one next to the start would catch the player at once.
TEST_F(MapDataTest, SpawnsCanMoveAndStayClearOfTheStart)
{
    for (size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        const Stage& stage = stages[s];
        for (int x = 1; x < kColumns - 1; ++x)
            for (int y = 1; y < kRows - 1; ++y) {
                char c = stage.At(x, y);
                if (c < '0' || c > '3') continue;
                bool floorNext = false;
                for (int d = 0; d < 4; ++d)
                    floorNext = floorNext || stage.At(x + kStepX[d], y + kStepY[d]) == ' ';
                EXPECT_TRUE(floorNext) << "spawn at (" << x << ", " << y << ")";
                EXPECT_GE(std::abs(x - 1) + std::abs(y - 1), 8) << "spawn at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(MapDataTest, ExitReachableOnceSoftBlocksAreBroken)
{
    for (size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        std::set<Cell> reach = FloodFrom11(stages[s], [](char c) { return c != '+'; });
        bool found = false;
        for (const Cell& cell : reach) found = found || stages[s].At(cell.first, cell.second) == '@';
        EXPECT_TRUE(found);
    }
}

}  // namespace
