/*
 * CheckGameInvariants runs between frames against the live game objects and the fake backend's
 * records and returns the first broken rule as a message, or an empty string when all hold. It
 * checks in a fixed order: the scene number, every grid cell, the player, the bomb slots,
 * agreement between bomb cells and bombs, the enemy slots, the ranking table, and lastly the blits
 * and sound calls. Rules tied to a scene, such as the player's state, bombs already freed, or the
 * ranking cursor, apply only while m_scene is that scene. Besides the objects passed in it reads
 * the globals StageGrid, SoundList and CurrentMusic.
 */
#include "soak_checks.h"

#include <set>
#include <string>

#include "game/game_main.h"
#include "game/sounds.h"
#include "game/stage_grid.h"
#include "platform/fake/fake_backend.h"
#include "ranking/ranking.h"

namespace {
// The screen size in pixels that every blit's top-left corner must fall within.
constexpr int kScreenWidth = 1120;
constexpr int kScreenHeight = 704;
// The largest top-left pixel a one-cell sprite may have and stay on the field: the last column or
// row index times the cell size.
constexpr int kMaxFieldX = (kGridColumns - 1) * kCellSize;
constexpr int kMaxFieldY = (kGridRows - 1) * kCellSize;

// Formats a pair as "(x, y)" for messages; used for both cell indices and pixel positions.
std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Inclusive at both ends.
bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Codes a cell may hold while a stage is played; spawn codes are gone by then.
bool IsPlayCode(int32_t code)
{
    switch (code) {
    case TileCode::Floor:
    case TileCode::HardWall:
    case TileCode::SoftBlock:
    case TileCode::RedBomb:
    case TileCode::BlueBomb:
    case TileCode::UsedExit:
        return true;
    default:
        // The exit and item codes, bare or under a block, from CoveredExit up to Covered +
        // ExtraLife.
        return Within(code, TileCode::Exit, TileCode::ExtraLife) ||
               Within(code, TileCode::CoveredExit, TileCode::Covered + TileCode::ExtraLife);
    }
}

bool IsSolidForPlayer(int32_t code)
{
    // Any code with the Covered bit set is solid, as are hard walls and soft blocks; bombs are not
    // counted as solid here.
    return code == TileCode::HardWall || code == TileCode::SoftBlock || (code & TileCode::Covered) != 0;
}

std::string CheckGrid()
{
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            // StageGrid is indexed column first, [x][y].
            if (!IsPlayCode(StageGrid[x][y])) {
                return "cell " + Cell(x, y) + " holds code " + std::to_string(StageGrid[x][y]);
            }
        }
    }
    return {};
}

std::string CheckPlayer(const CPlayer& p, int scene)
{
    if (!Within(p.m_state, PlayerState::Gone, PlayerState::Out)) return "player state " + std::to_string(p.m_state);
    if (!Within(p.m_x, 0, kMaxFieldX) || !Within(p.m_y, 0, kMaxFieldY)) {
        return "player at " + Cell(p.m_x, p.m_y) + " outside the field";
    }
    if (!Within(p.m_dir, 0, 3)) return "player direction " + std::to_string(p.m_dir);
    // Blast length stays within 3 to 8, the same range bombs' power is held to.
    if (!Within(p.m_fire, 3, 8)) return "blast length " + std::to_string(p.m_fire);
    if (!Within(p.m_redBombs, 0, 5)) return "red bombs " + std::to_string(p.m_redBombs);
    if (!Within(p.m_blueBombs, 0, 5)) return "blue bombs " + std::to_string(p.m_blueBombs);
    // Only the four speeds 1, 2, 4 and 8 are allowed.
    if (p.m_speed != 1 && p.m_speed != 2 && p.m_speed != 4 && p.m_speed != 8) return "speed " + std::to_string(p.m_speed);
    // Five from the life item, two more from the score bonuses.
    if (!Within(p.m_lives, 1, 7)) return "lives " + std::to_string(p.m_lives);
    // Zero-based stage index, up to 49.
    if (!Within(p.m_stage, 0, 49)) return "stage index " + std::to_string(p.m_stage);
    // The hi-score can never fall behind the current score.
    if (p.m_score < 0 || p.m_hiScore < p.m_score) {
        return "score " + std::to_string(p.m_score) + " against hi-score " + std::to_string(p.m_hiScore);
    }
    // The sprite base must agree with the invincibility flag at every frame boundary.
    const int32_t look = p.m_invincible ? kPlayerInvincibleLook : kPlayerNormalLook;
    if (p.m_spriteBase != look) return "player look " + std::to_string(p.m_spriteBase) + " does not match invincibility";
    const bool spinning = p.m_state == PlayerState::Out || p.m_state == PlayerState::Gone;
    // The walk frame is only checked while the player is neither Out nor Gone.
    if (!spinning && !Within(p.m_frame, 0, 3)) return "walk frame " + std::to_string(p.m_frame);

    if (scene == SceneId::Play && p.m_state != PlayerState::Playing) return "a play frame begins without the player playing";
    if (scene == SceneId::StageClear && p.m_state != PlayerState::OnExit) return "stage clear without the player on the exit";
    if (scene == SceneId::Miss && p.m_state != PlayerState::Out && p.m_state != PlayerState::Gone) {
        return "miss scene with the player state " + std::to_string(p.m_state);
    }
    if (scene == SceneId::Play) {
        // The sprite may cover up to four cells; none of them may be solid.
        for (int cx : {p.m_x / kCellSize, (p.m_x + kCellSize - 1) / kCellSize}) {
            for (int cy : {p.m_y / kCellSize, (p.m_y + kCellSize - 1) / kCellSize}) {
                if (IsSolidForPlayer(CellAt(cx, cy))) {
                    return "player at " + Cell(p.m_x, p.m_y) + " overlaps solid cell " + Cell(cx, cy);
                }
            }
        }
    }
    return {};
}

std::string CheckBombs(const CGameMain& game)
{
    // Catches two slots pointing at the same bomb object.
    std::set<const CBomb*> seen;
    for (int slot = 0; slot < kBombSlots; ++slot) {
        const CBomb* b = game.m_bombs[slot];
        if (!b) continue;
        const std::string name = "bomb slot " + std::to_string(slot);
        if (!seen.insert(b).second) return name + " holds a bomb of another slot";
        // Bomb states run from Done, the lowest, to Blast, the highest.
        if (!Within(b->m_state, BombState::Done, BombState::Blast)) return name + " state " + std::to_string(b->m_state);
        // Finished bombs are freed within the play frame that finishes them.
        if (game.m_scene == SceneId::Play && b->m_state == BombState::Done) return name + " done but not freed";
        if (b->m_kind != BombKind::Red && b->m_kind != BombKind::Blue) return name + " kind " + std::to_string(b->m_kind);
        // A bomb sits exactly on a cell, so both pixel coordinates must be multiples of the cell
        // size and the cell must be in the grid.
        if (b->m_x % kCellSize || b->m_y % kCellSize || !InGrid(b->m_x / kCellSize, b->m_y / kCellSize)) {
            return name + " at " + Cell(b->m_x, b->m_y);
        }
        if (!Within(b->m_power, 3, 8)) return name + " power " + std::to_string(b->m_power);
        if (!Within(b->m_blast.size(), 0, BlastList::kCapacity)) return name + " blast size " + std::to_string(b->m_blast.size());
        // Each blast cell is held to the same alignment and bounds as the bomb.
        for (const BlastCell& c : b->m_blast) {
            if (c.x % kCellSize || c.y % kCellSize || !InGrid(c.x / kCellSize, c.y / kCellSize)) {
                return name + " blast cell at " + Cell(c.x, c.y);
            }
        }
    }
    return {};
}

// In play every bomb code in the grid has its bomb, and the stage music plays. (The other way round
// does not hold: a bomb laid, by an invincible player, into a blast's last
// frame loses its code when that blast ends in the same frame.)
std::string CheckBombCells(const CGameMain& game)
{
    // Outside play the grid may still hold codes of bombs already torn down, so nothing here is
    // checked.
    if (game.m_scene != SceneId::Play) return {};
    bool bombAt[kGridColumns][kGridRows] = {};
    for (const CBomb* b : game.m_bombs) {
        // Marks the cells of live bombs; Done bombs do not count.
        if (b && b->m_state != BombState::Done) bombAt[b->m_x / kCellSize][b->m_y / kCellSize] = true;
    }
    int exits = 0;
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const int32_t code = StageGrid[x][y];
            if ((code == TileCode::RedBomb || code == TileCode::BlueBomb) && !bombAt[x][y]) {
                return "bomb code at " + Cell(x, y) + " without a bomb";
            }
            // Exits are counted whether plain, used or still covered, and more than one is a
            // broken rule.
            exits += code == TileCode::Exit || code == TileCode::UsedExit || code == TileCode::CoveredExit;
        }
    }
    if (exits > 1) return std::to_string(exits) + " exits in the grid";
    // SoundList must hold all SoundId::Count entries and the current music must be the play music.
    if (SoundList.size() != SoundId::Count || CurrentMusic != SoundList[SoundId::Play]) {
        return "the stage music is not the music playing";
    }
    // The reached-exit flag must be cleared before a play frame starts.
    if (game.m_player->m_reachedExit) return "a play frame begins with the exit already reached";
    return {};
}

std::string CheckEnemies(const CGameMain& game)
{
    std::set<const CEnemy*> seen;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const CEnemy* e = game.m_enemies[slot];
        if (!e) continue;
        const std::string name = "enemy slot " + std::to_string(slot);
        if (!seen.insert(e).second) return name + " holds an enemy of another slot";
        if (!Within(e->m_state, EnemyState::Done, EnemyState::Popup)) return name + " state " + std::to_string(e->m_state);
        if (game.m_scene == SceneId::Play && e->m_state == EnemyState::Done) return name + " done but not freed";
        if (!Within(e->m_x, 0, kMaxFieldX) || !Within(e->m_y, 0, kMaxFieldY)) {
            return name + " at " + Cell(e->m_x, e->m_y) + " outside the field";
        }
        if (!Within(e->m_dir, 0, 3)) return name + " direction " + std::to_string(e->m_dir);
    }
    return {};
}

std::string CheckRanking(const CRanking& r, int scene)
{
    // Rows must not rise in score going down; equal scores are allowed.
    for (int row = 1; row < kRankRows; ++row) {
        if (r.m_entries[row].score > r.m_entries[row - 1].score) return "ranking rows out of order at row " + std::to_string(row);
    }
    if (scene != SceneId::Ranking) return {};
    if (!Within(r.m_editRank, 0, kRankRows - 1)) return "edited row " + std::to_string(r.m_editRank);
    if (!Within(r.m_namePos, 0, kNameLength - 1)) return "name position " + std::to_string(r.m_namePos);
    // The keyboard cursor has rows 0 to 6; the last row has only columns 0 to 2, the others 0 to
    // 15.
    if (!Within(r.m_keyRow, 0, 6) || !Within(r.m_keyCol, 0, r.m_keyRow == 6 ? 2 : 15)) {
        return "keyboard cursor " + Cell(r.m_keyCol, r.m_keyRow);
    }
    // Name characters are 0 or printable ASCII, 32 to 126.
    for (int32_t c : r.m_entries[r.m_editRank].name) {
        if (c != 0 && !Within(c, 32, 126)) return "name character " + std::to_string(c);
    }
    return {};
}

std::string CheckDrawing(const FakeBackend& fake)
{
    for (const BlitRecord& b : fake.presented) {
        // Only the top-left corner of each presented blit is checked against the screen, not its
        // far edge.
        if (b.image < 0 || b.root < 0) return "a blit of image handle " + std::to_string(b.image);
        if (!Within(b.x, 0, kScreenWidth - 1) || !Within(b.y, 0, kScreenHeight - 1)) {
            return "a blit at " + Cell(b.x, b.y) + " off the screen";
        }
    }
    for (const SoundRecord& s : fake.sounds) {
        // Halt records may carry a negative handle; every other sound call needs a valid one.
        if (s.op != SoundRecord::Halt && s.sound < 0) return "a sound call with handle " + std::to_string(s.sound);
    }
    return {};
}
}  // namespace

// The scene number is checked first since the scene-bound rules below depend on it.
std::string CheckGameInvariants(const CGameMain& game, const FakeBackend& fake)
{
    if (!Within(game.m_scene, SceneId::Title, SceneId::Ranking)) return "scene " + std::to_string(game.m_scene);
    std::string broken;
    // Each step assigns the message and tests it for being non-empty, so the first broken rule
    // stops the rest.
    if ((broken = CheckGrid()).size()) return broken;
    if ((broken = CheckPlayer(*game.m_player, game.m_scene)).size()) return broken;
    if ((broken = CheckBombs(game)).size()) return broken;
    if ((broken = CheckBombCells(game)).size()) return broken;
    if ((broken = CheckEnemies(game)).size()) return broken;
    if ((broken = CheckRanking(*game.m_ranking, game.m_scene)).size()) return broken;
    return CheckDrawing(fake);
}
