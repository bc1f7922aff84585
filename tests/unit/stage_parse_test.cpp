#include <string>
#include <vector>

#include "game/stage_grid.h"
#include "test_support.h"

namespace {
struct CellCode {
    int x, y;
    int32_t code;
};

// The grid must hold exactly these codes and floor everywhere else.
void ExpectGrid(const std::vector<CellCode>& cells, const std::string& label)
{
    int32_t expected[kGridColumns][kGridRows] = {};
    for (const CellCode& c : cells) expected[c.x][c.y] = c.code;
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            EXPECT_EQ(StageGrid[x][y], expected[x][y]) << label << ": cell (" << x << ", " << y << ")";
        }
    }
}

class StageParseTest : public GameTest {};
}  // namespace

TEST_F(StageParseTest, FindsTheTextThreeBytesAfterTheMatchingDelimiter)
{
    SetMapText("notes\r\nZ\r\n+\r\nZ\r\n#\r\nZ\r\n");
    EXPECT_EQ(FindStageText(0), 10);
    EXPECT_EQ(FindStageText(1), 16);
    EXPECT_EQ(FindStageText(2), 22);  // the closing delimiter: past the end
    // A delimiter that is missing: the end of the text.
    EXPECT_EQ(FindStageText(3), MapText.length);
    SetMapText("");
    EXPECT_EQ(FindStageText(0), 0);
}

TEST_F(StageParseTest, StageTextsGiveTheirCells)
{
    const std::vector<CellCode> wallSoftExit = {{0, 0, 1}, {1, 0, 2}, {1, 1, 0x864}};
    struct Case {
        const char* label;
        std::string file;
        int stage;
        std::vector<CellCode> cells;
    };
    std::vector<CellCode> everyCharacter;
    const int32_t codes[] = {0,      1,      2,      4,      40,     56,     72,     0x864, 0x865,
                             0x866,  0x867,  0x868,  0x869,  0x86A,  0x86B,  0x86C,  0x86D, 0x86E};
    for (int x = 0; x < 18; ++x) everyCharacter.push_back({x, 0, codes[x]});
    const std::vector<Case> cases = {
        {"CR LF rows", "Z\r\n+#\r\n @\r\nZ\r\n", 0, wallSoftExit},
        {"LF rows", "Z\r\n+#\n @\nZ\r\n", 0, wallSoftExit},
        {"every map character", "Z\r\n +#0123@PpMBbSsRDL\r\nZ\r\n", 0, everyCharacter},
        {"ignored bytes take no cell", "Z\r\n+.\t4#9\x80" "a\r\n\r @\r\nZ\r\n", 0, wallSoftExit},
        {"the second stage", "Z\r\n###\r\nZ\r\n+#\r\n @\r\nZ\r\n", 1, wallSoftExit},
        {"text before the first delimiter", "+++###\r\nZ\r\n+#\r\n @\r\nZ\r\n", 0, wallSoftExit},
        // The skip of three bytes swallows the first cell of the top row.
        {"delimiter line ended by LF alone", "Z\n++#\n @\nZ\r\n", 0, wallSoftExit},
        {"empty stage", "Z\r\nZ\r\n+++\r\nZ\r\n", 0, {}},
        {"rows below and cells right stay floor", "Z\r\n+\r\n\r\n\r\n  #\r\nZ\r\n", 0, {{0, 0, 1}, {2, 3, 2}}},
        // Too few delimiters: stage 1 has none, the last stage runs to the end.
        {"stage without delimiter", "Z\r\n+#\r\n", 1, {}},
        {"text ends mid-row", "Z\r\n+#\r\n @", 0, wallSoftExit},
        {"text ends inside the delimiter line", "Z", 0, {}},
        {"empty file", "", 0, {}},
    };
    for (const Case& c : cases) {
        SetMapText(c.file);
        FillGridWithWalls(2);  // whatever the last stage left
        ParseStageText(FindStageText(c.stage));
        ExpectGrid(c.cells, c.label);
    }
}

TEST_F(StageParseTest, CellsBeyondTheGridAreDropped)
{
    // A 36-cell row, then 22 rows: nothing may spill into the next column
    // (the grid is laid out column by column) or past the last row.
    std::string file = "Z\r\n" + std::string(36, '#') + "\r\n";
    for (int row = 1; row < 22; ++row) file += "+" + std::string(33, ' ') + "@\r\n";
    file += "Z\r\n";
    SetMapText(file);
    ParseStageText(FindStageText(0));

    std::vector<CellCode> cells;
    for (int x = 0; x < kGridColumns; ++x) cells.push_back({x, 0, 2});
    for (int y = 1; y < kGridRows; ++y) {
        cells.push_back({0, y, 1});
        cells.push_back({34, y, 0x864});
    }
    ExpectGrid(cells, "oversized stage");
}

TEST_F(StageParseTest, ParsingReadsNoBytePastTheTextLength)
{
    // The bytes after the recorded length are not part of the map.
    SetMapText("Z\r\n+#\r\n @\r\n###");
    MapText.length -= 3;
    ParseStageText(FindStageText(0));
    ExpectGrid({{0, 0, 1}, {1, 0, 2}, {1, 1, 0x864}}, "short length");
}
