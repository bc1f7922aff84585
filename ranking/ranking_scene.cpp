// The ranking screen with its on-screen keyboard and the name entry.
#include "game/game_main.h"
#include "game/geometry.h"
#include "game/sounds.h"
#include "game/sprites.h"
#include "platform/kit.h"
#include "ranking.h"

namespace {
// InputName returns true once this many milliseconds have passed since m_entryTime, and Draw
// counts down 60 seconds to match.
constexpr int kEntryMilliseconds = 60000;

// Key codes of the keyboard's last keys; the ones below type code + 32.
constexpr int kKeyClear = 95;
// A key's code is 16 * row + column, so row 6 holds 96, 97 and 98 in columns 0 to 2, and 95 is row
// 5, column 15.
constexpr int kKeyLeft = 96;
constexpr int kKeyRight = 97;
constexpr int kKeyEntry = 98;

// Rows 0 to 5 end at column 15; row 6 holds only three keys and ends at column 2.
constexpr int kLastKeyColumn = 15;
constexpr int kLastKeyColumnOfRow6 = 2;
constexpr int kLastNameSlot = kNameLength - 1;

// Drawn at the name slot being edited, under the edited row.
constexpr int kIndicatorGlyph = 99;
constexpr int kSpace = 32;

void DrawGlyph(int x, int y, int glyph)
{
    // Codes outside the glyph table draw nothing, so names read from the file can't index past it.
    if (glyph >= 0 && glyph < kFontGlyphCount) BlitImage(x, y, FontGlyphs[glyph], 1);
}

// For example, column 15 lies at x = 700 + 360 = 1060, and row 6 at y = 250 + 300 = 550.
int KeyX(int column) { return 700 + 24 * column; }
int KeyY(int row) { return 250 + 50 * row; }
}  // namespace

void CRanking::Draw() const
{
    DrawGlyphText(384, 50, "KABLOOMIX VT -RANKING-", 0);
    DrawGlyphText(50, 150, "NO.", 0);
    DrawGlyphText(130, 150, "STAGE", 0);
    DrawGlyphText(242, 150, "SCORE", 0);
    DrawGlyphText(402, 150, "PLAYER", 0);

    for (int r = 0; r < kRankRows; ++r) {
        const int y = 220 + 50 * r;
        // The row being edited draws its name with glyphs 100 higher, the table's second set.
        const int set = r == m_editRank ? 1 : 0;
        const RankEntry& row = m_entries[r];
        DrawNumber(50, y, r + 1, 2, set == 0);
        DrawNumber(130, y, row.stage, 2, set == 0);
        DrawNumber(242, y, row.score, 7, set == 0);
        for (int j = 0; j < kNameLength; ++j) {
            // Empty slots, and foreign codes read from the file, have no glyph.
            const int32_t c = row.name[j];
            // A character code maps to its glyph by subtracting 32: 'A' (65) draws glyph 33, or
            // 133 on the edited row.
            if (c >= 32 && c <= 126) DrawGlyph(402 + 16 * j, y, c - 32 + 100 * set);
        }
    }
    DrawGlyph(402 + 16 * m_namePos, 220 + 50 * m_editRank, kIndicatorGlyph);

    // Keys 0 to 95 fill rows 0 to 5, sixteen to a row; the key at code k types character k + 32.
    for (int k = 0; k < kKeyLeft; ++k) DrawGlyph(KeyX(k % 16), KeyY(k / 16), k);
    for (int k = kKeyLeft; k <= kKeyEntry; ++k) DrawGlyph(KeyX(k - kKeyLeft), KeyY(6), k);

    DrawGlyph(50, 630, kKeyClear);
    DrawGlyphText(74, 630, "CLEAR", 0);
    DrawGlyph(186, 630, kKeyLeft);
    DrawGlyphText(210, 630, "LEFT", 0);
    DrawGlyph(282, 630, kIndicatorGlyph);
    DrawGlyph(330, 630, kKeyRight);
    DrawGlyphText(354, 630, "RIGHT", 0);
    DrawGlyph(442, 630, kIndicatorGlyph);
    DrawGlyph(490, 630, kKeyEntry);
    DrawGlyphText(514, 630, "ENTRY", 0);
    DrawGlyph(626, 630, m_cursorGlyph);
    DrawGlyphText(650, 630, "CURSOR-KEY  SELECT [Z] KEY", 0);

    DrawGlyphText(950, 150, "TIME:", 1);
    // Shows the seconds left; InputName ends the entry when it reaches zero.
    DrawNumber(1030, 150, 60 - Elapsed(ReadMillisecondClock(), m_entryTime) / 1000, 2, false);
}

bool CRanking::InputName()
{
    int32_t* name = m_entries[m_editRank].name;
    bool entry = false;
    // A key acts once per press, and only one key acts per frame.
    auto acts = [this](bool down) {
        if (!down || m_keyLatch) return false;
        m_keyLatch = true;
        PlayEffect(SoundId::Click);
        return true;
    };

    if (acts(IsKeyDown(ScanCode::Right))) {
        // Row 6 wraps from column 2 back to 0, since it has no keys further right.
        const bool atEnd = m_keyCol == kLastKeyColumn || (m_keyRow == 6 && m_keyCol == kLastKeyColumnOfRow6);
        m_keyCol = atEnd ? 0 : m_keyCol + 1;
    }
    if (acts(IsKeyDown(ScanCode::Up))) {
        if (m_keyRow == 0) {
            // Going up from row 0 lands on row 6 only over its three keys; other columns land on
            // row 5.
            m_keyRow = m_keyCol <= kLastKeyColumnOfRow6 ? 6 : 5;
        } else {
            --m_keyRow;
        }
    }
    if (acts(IsKeyDown(ScanCode::Left))) {
        if (m_keyCol > 0) {
            --m_keyCol;
        } else {
            // Wraps to the row's last key, which on row 6 is column 2.
            m_keyCol = m_keyRow == 6 ? kLastKeyColumnOfRow6 : kLastKeyColumn;
        }
    }
    if (acts(IsKeyDown(ScanCode::Down))) {
        // Rows with no key below, row 6 and row 5 past column 2, wrap back to row 0.
        const bool atEnd = m_keyRow == 6 || (m_keyRow == 5 && m_keyCol > kLastKeyColumnOfRow6);
        m_keyRow = atEnd ? 0 : m_keyRow + 1;
    }
    if (acts(IsKeyDown(ScanCode::Enter) || IsKeyDown(ScanCode::Z))) {
        // For example, row 2, column 1 gives key 33, which stores code 65.
        const int key = 16 * m_keyRow + m_keyCol;
        if (key == kKeyClear) {
            // Fills with spaces (32) rather than 0, so the slots stay drawable.
            for (int j = 0; j < kNameLength; ++j) name[j] = kSpace;
            m_namePos = 0;
        } else if (key == kKeyLeft) {
            if (m_namePos > 0) --m_namePos;
        } else if (key == kKeyRight) {
            if (m_namePos < kLastNameSlot) ++m_namePos;
        } else if (key == kKeyEntry) {
            entry = true;
        } else {
            // At slot 14 the position stays put, so further typing overwrites the last slot.
            name[m_namePos] = key + 32;
            if (m_namePos < kLastNameSlot) ++m_namePos;
        }
    }
    if (acts(IsKeyDown(ScanCode::Delete))) {
        // Closes the gap at the cursor and pads the end with a space.
        for (int j = m_namePos; j < kLastNameSlot; ++j) name[j] = name[j + 1];
        name[kLastNameSlot] = kSpace;
    }
    if (acts(IsKeyDown(ScanCode::Insert))) {
        // Opens a space at the cursor; the character in slot 14 is dropped.
        for (int j = kLastNameSlot; j > m_namePos; --j) name[j] = name[j - 1];
        name[m_namePos] = kSpace;
    }

    const bool anyKey = IsKeyDown(ScanCode::Up) || IsKeyDown(ScanCode::Down) || IsKeyDown(ScanCode::Left) ||
                        IsKeyDown(ScanCode::Right) || IsKeyDown(ScanCode::Enter) || IsKeyDown(ScanCode::Z) ||
                        IsKeyDown(ScanCode::Delete) || IsKeyDown(ScanCode::Insert);
    // Checks all eight keys, because a single held key keeps the latch set.
    if (!anyKey) m_keyLatch = false;

    // Drawn after this frame's move, over the keyboard that Draw has already drawn.
    DrawGlyph(KeyX(m_keyCol), KeyY(m_keyRow), m_cursorGlyph);

    return entry || MoreThan(ReadMillisecondClock(), m_entryTime, kEntryMilliseconds);
}

void CGameMain::SceneRanking()
{
    m_ranking->Draw();
    // While the name is still being entered, the scene stays as it is.
    if (!m_ranking->InputName()) return;
    // A failed write has shown its box already; the row stays in memory and
    // a later entry writes it.
    m_ranking->WriteToFile();
    // Reached only after the entry key is chosen or the time has run out.
    m_startReason = StartReason::NewGame;
    ChangeScene(SceneId::Title);
}
