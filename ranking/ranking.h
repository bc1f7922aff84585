// The best seven finished games, "ranking.dat" and the name entry.
#pragma once

#include <cstdint>

constexpr int kRankRows = 7;
constexpr int kNameLength = 15;

// One row of the table and, byte for byte, one record of "ranking.dat".
struct RankEntry {
    int32_t stage;
    int32_t score;
    int32_t name[kNameLength];  // character codes, 0 = empty
};
static_assert(sizeof(RankEntry) == 68, "ranking.dat records are 68 bytes");

extern const char* const kRankingFile;

class CRanking {
public:
    CRanking();

    // Fills the table from "ranking.dat", or writes a default file; throws
    // the integer -5 when the file can be neither read nor created.
    void ReadFromFile();
    // Writes all seven rows; false (after the message box) when it failed.
    bool WriteToFile();
    // True when the finished game entered the table.
    bool InsertScore(int stage, int score);

    void Draw() const;
    bool InputName();

    RankEntry m_entries[kRankRows];
    int32_t m_cursorGlyph = 199;
    int32_t m_keyCol = 0;
    int32_t m_keyRow = 0;
    int32_t m_editRank = 0;
    int32_t m_namePos = 0;
    bool m_keyLatch = false;
    int32_t m_entryTime = 0;
};
