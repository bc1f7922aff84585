/*
 * Shared helpers for scene tests: build map text in the layout the stage parser expects, run one
 * frame the way the frame loop does, and read back what the fake backend recorded.
 */
#include "scene_test_support.h"

#include "game/sounds.h"
#include "game/sprites.h"
#include "platform/kit.h"

std::string MapOf(const std::vector<std::string>& stages)
{
    std::string map = "test map\r\n";
    // Exactly twelve stages are always written, with missing ones filled by a closed 3 x 3 room.
    for (int s = 0; s < 12; ++s) {
        map += "Z\r\n";
        const std::string text = s < static_cast<int>(stages.size()) ? stages[s] : "+++\n+ +\n+++";
        // Each '\n' in a stage text becomes CR LF; all other bytes pass through unchanged.
        for (char c : text) map += c == '\n' ? std::string("\r\n") : std::string(1, c);
        map += "\r\n";
    }
    // A closing delimiter follows the last stage.
    return map + "Z\r\n";
}

void RunFrame(CGameMain& game, FakeBackend& fake)
{
    WipeDrawTarget();
    switch (game.m_scene) {
    case SceneId::Title: game.SceneTitle(); break;
    case SceneId::Play: game.ScenePlay(); break;
    case SceneId::StageClear: game.SceneStageClear(); break;
    case SceneId::Miss: game.SceneMiss(); break;
    case SceneId::Ranking: game.SceneRanking(); break;
    default: break;
    }
    PresentFrame();
    fake.Advance(16);
}

std::string GlyphTextAt(const std::vector<BlitRecord>& blits, int x, int y, int step, int set)
{
    std::string text;
    // Cells at x + step * i are read in turn until one has no glyph blit.
    for (int i = 0;; ++i) {
        char found = 0;
        for (const BlitRecord& b : blits) {
            if (b.x != x + step * i || b.y != y) continue;
            for (int c = 32; c <= 126; ++c) {
                // Glyph numbers are c - 32 within a set, plus 100 per set; for example, 'A' in set
                // 1 is 133.
                if (FontGlyphs[c - 32 + 100 * set] == b.image) found = static_cast<char>(c);
            }
            // The first glyph found at a cell wins, and any other blit there is ignored.
            if (found) break;
        }
        if (!found) return text;
        text += found;
    }
}

bool DrawnAt(const std::vector<BlitRecord>& blits, int image, int x, int y)
{
    for (const BlitRecord& b : blits) {
        if (b.image == image && b.x == x && b.y == y) return true;
    }
    return false;
}

int PlayCount(const FakeBackend& fake, int soundId)
{
    int n = 0;
    for (const SoundRecord& r : fake.sounds) {
        // Only Play records count, not the Volume or Halt records around them.
        if (r.op == SoundRecord::Play && r.sound == SoundList[soundId]) ++n;
    }
    return n;
}
