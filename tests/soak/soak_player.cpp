/*
 * SoakPlayer is a scripted random player that reads the game state each frame and returns the keys
 * to hold down for that frame, chosen per scene. In play it draws a style for each stage: idle,
 * reckless random pressing, or careful play, which maps the cells bombs reach and enemies occupy,
 * then searches the grid breadth-first for a way to safety, to an exit or item, or to a cell worth
 * a bomb, laying one only when a safe cell lies within reach of it. Its state across frames lives
 * in members: the scene last seen, a tap toggle, the held arrow, the stage's style. The shared
 * generator drives every random choice, so one seed repeats a whole soak.
 */
#include "soak_player.h"

#include <algorithm>
#include <array>
#include <functional>

#include "game/game_main.h"
#include "game/stage_grid.h"
#include "platform/kit.h"
#include "ranking/ranking.h"

namespace {
// The arrow key of each Direction: down, left, up, right.
constexpr int kArrow[4] = {ScanCode::Down, ScanCode::Left, ScanCode::Up, ScanCode::Right};
// Cells are flattened column first, Index(x, y) = x × kGridRows + y; Explore undoes this with
// division and remainder.
constexpr int kCells = kGridColumns * kGridRows;

int Index(int x, int y) { return x * kGridRows + y; }

// Floor, the exit and items can be walked on; bombs and blocks cannot.
bool Walkable(int32_t code) { return code == TileCode::Floor || (code >= TileCode::Exit && code <= TileCode::ExtraLife); }
// Soft blocks and any covered cell.
bool IsBlock(int32_t code) { return code == TileCode::SoftBlock || (code & TileCode::Covered) != 0; }
bool IsItem(int32_t code) { return code >= TileCode::FireUp && code <= TileCode::ExtraLife; }

using CellSet = std::array<bool, kCells>;

// The cells a bomb of this power at this cell reaches, as the blast rules
// run: over floor and bombs, into the first block, never into anything else.
void MarkReach(int cx, int cy, int power, CellSet& cells)
{
    // The centre cell is always marked; each arm covers power − 1 cells. With power 3 at (5, 5), a
    // floor cell at (6, 5) and a block at (7, 5) are both marked to the right and the arm stops at
    // the block; a hard wall at (6, 5) would stop it with nothing marked.
    if (!InGrid(cx, cy)) return;
    cells[Index(cx, cy)] = true;
    for (int d = 0; d < 4; ++d) {
        for (int k = 1; k < power; ++k) {
            const int x = cx + kStepX[d] * k;
            const int y = cy + kStepY[d] * k;
            const int32_t code = CellAt(x, y);
            const bool runsOn = code == TileCode::Floor || code == TileCode::RedBomb || code == TileCode::BlueBomb;
            if (!runsOn && !IsBlock(code)) break;
            cells[Index(x, y)] = true;
            if (!runsOn) break;
        }
    }
}

struct Danger {
    // Cells any live bomb will reach, with the burning cells folded in below.
    CellSet threat{};   // will burn, or burns now
    CellSet burning{};  // burns now: never walk into it
    // Reach of armed blue bombs only.
    CellSet blueReach{};
    CellSet enemy{};      // under an alive enemy
    CellSet nearEnemy{};  // under or next to one
    bool blueOnField = false;
};

Danger ComputeDanger(const CGameMain& game)
{
    Danger d;
    for (const CBomb* b : game.m_bombs) {
        if (!b || b->m_state == BombState::Done) continue;
        const int cx = b->m_x / kCellSize;
        const int cy = b->m_y / kCellSize;
        MarkReach(cx, cy, b->m_power, d.threat);
        // Detonating and blasting bombs count as burning over their whole reach, and their listed
        // blast cells are added too.
        if (b->m_state == BombState::Blast || b->m_state == BombState::Detonate) {
            MarkReach(cx, cy, b->m_power, d.burning);
            for (const BlastCell& c : b->m_blast) d.burning[Index(c.x / kCellSize, c.y / kCellSize)] = true;
        }
        if (b->m_kind == BombKind::Blue && b->m_state == BombState::Armed) {
            d.blueOnField = true;
            MarkReach(cx, cy, b->m_power, d.blueReach);
        }
    }
    for (int i = 0; i < kCells; ++i) d.threat[i] = d.threat[i] || d.burning[i];
    for (const CEnemy* e : game.m_enemies) {
        if (!e || e->m_state != EnemyState::Alive) continue;
        // An enemy may span up to four cells; each of them and its four neighbours are marked as
        // near.
        for (int x : {e->m_x / kCellSize, (e->m_x + kCellSize - 1) / kCellSize}) {
            for (int y : {e->m_y / kCellSize, (e->m_y + kCellSize - 1) / kCellSize}) {
                if (!InGrid(x, y)) continue;
                d.enemy[Index(x, y)] = true;
                d.nearEnemy[Index(x, y)] = true;
                for (int k = 0; k < 4; ++k) {
                    if (InGrid(x + kStepX[k], y + kStepY[k])) d.nearEnemy[Index(x + kStepX[k], y + kStepY[k])] = true;
                }
            }
        }
    }
    return d;
}

// Every cell reachable from (sx, sy) without entering an avoided cell, in
// the order of a breadth-first walk, with its distance and the first step.
struct Walk {
    // -2 means not reached, -1 marks the start, otherwise the direction index of the first step
    // from the start.
    std::array<int, kCells> firstDir;
    // -1 means not reached.
    std::array<int, kCells> dist;
    std::vector<int> order;
};

Walk Explore(int sx, int sy, const CellSet& avoid, int maxSteps)
{
    Walk w;
    w.firstDir.fill(-2);
    w.dist.fill(-1);
    const int start = Index(sx, sy);
    w.firstDir[start] = -1;
    w.dist[start] = 0;
    w.order.push_back(start);
    for (size_t i = 0; i < w.order.size(); ++i) {
        const int at = w.order[i];
        // Cells at maxSteps are kept but not expanded, so no distance exceeds maxSteps.
        if (w.dist[at] >= maxSteps) continue;
        const int x = at / kGridRows;
        const int y = at % kGridRows;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kStepX[d];
            const int ny = y + kStepY[d];
            // Only neighbours are tested for being walkable and not avoided; the start cell itself
            // is never tested.
            if (!InGrid(nx, ny) || !Walkable(StageGrid[nx][ny])) continue;
            const int next = Index(nx, ny);
            if (w.dist[next] >= 0 || avoid[next]) continue;
            // Steps off the start record their own direction; deeper cells inherit their parent's
            // first step.
            w.firstDir[next] = at == start ? d : w.firstDir[at];
            w.dist[next] = w.dist[at] + 1;
            w.order.push_back(next);
        }
    }
    return w;
}

// The first step towards the nearest other cell that goal accepts, or -1.
int FirstStep(int sx, int sy, const CellSet& avoid, const std::function<bool(int, int)>& goal, int maxSteps = 60)
{
    const Walk w = Explore(sx, sy, avoid, maxSteps);
    // Index 0 is the start, which is skipped; breadth-first order makes the first accepted cell
    // the nearest, ties going to the lower direction index.
    for (size_t i = 1; i < w.order.size(); ++i) {
        const int at = w.order[i];
        if (goal(at / kGridRows, at % kGridRows)) return w.firstDir[at];
    }
    return -1;
}

bool EnemyNear(const CGameMain& game, int cx, int cy)
{
    for (const CEnemy* e : game.m_enemies) {
        if (!e || e->m_state != EnemyState::Alive) continue;
        // Rounds the enemy's position to the cell holding most of its sprite.
        const int ex = (e->m_x + kCellSize / 2) / kCellSize;
        const int ey = (e->m_y + kCellSize / 2) / kCellSize;
        // Same row or column within two cells; walls between are not considered.
        if ((ex == cx && Abs(ey - cy) <= 2) || (ey == cy && Abs(ex - cx) <= 2)) return true;
    }
    return false;
}

// A cell worth a bomb: a block next to it or an enemy close in line.
bool WorthABomb(const CGameMain& game, int x, int y)
{
    for (int d = 0; d < 4; ++d) {
        if (IsBlock(CellAt(x + kStepX[d], y + kStepY[d]))) return true;
    }
    return EnemyNear(game, x, y);
}

bool Contains(const std::vector<int>& keys, int key)
{
    for (int k : keys) {
        if (k == key) return true;
    }
    return false;
}
}  // namespace

SoakPlayer::SoakPlayer(std::mt19937& rng, const CGameMain& game, bool wantGeneratedStage)
    : m_rng(rng), m_game(game), m_wantGenerated(wantGeneratedStage)
{
}

std::vector<int> SoakPlayer::ChooseKeys()
{
    const int scene = m_game.m_scene;
    const bool entered = scene != m_scene;
    m_scene = scene;
    if (entered) {
        m_tapped = false;
        m_typed = 0;
        // Decides once per ranking scene whether the bot types four selections and then finishes
        // on ENTRY.
        m_finishWithEntry = Chance(2);
        if (scene == SceneId::Title) {
            if (m_firstTitle && m_wantGenerated) {
                // The first title of a run that wants a generated stage picks 13 to 50; any other
                // picks 1 to 12.
                m_titlePick = 13 + static_cast<int>(m_rng() % 38);
            } else {
                m_titlePick = 1 + static_cast<int>(m_rng() % 12);
            }
            m_firstTitle = false;
        }
    }
    std::vector<int> keys;
    switch (scene) {
    case SceneId::Title: keys = TitleKeys(); break;
    case SceneId::Play: keys = PlayKeys(); break;
    case SceneId::Miss: keys = MissKeys(); break;
    case SceneId::Ranking: keys = RankingKeys(); break;
    default: break;  // the stage clear banner needs nothing
    }
    // Kept so PlayKeys can tell whether the bomb keys were up in the frame before.
    m_lastKeys = keys;
    return keys;
}

std::vector<int> SoakPlayer::Tap(int key)
{
    // Alternates: every other call presses the key and the rest press nothing, so each press
    // reaches the game as a new one.
    m_tapped = !m_tapped;
    if (!m_tapped) return {};
    return {key};
}

std::vector<int> SoakPlayer::TitleKeys()
{
    // Moves the title's stage pick towards the wanted one, one tap per two frames.
    if (TitleStagePick < m_titlePick) return Tap(ScanCode::Up);
    if (TitleStagePick > m_titlePick) return Tap(ScanCode::Down);
    std::vector<int> keys;
    if (Chance(40)) keys = {ScanCode::Q, ScanCode::W};
    if (Chance(8)) keys.push_back(ScanCode::S);
    return keys;
}

std::vector<int> SoakPlayer::PlayKeys()
{
    const CPlayer& p = *m_game.m_player;
    // A change of the scene time marks a new stage or a retry, and the style is drawn again: 2 in
    // 20 idle, 6 in 20 reckless, 12 in 20 careful.
    if (m_game.m_sceneTime != m_lastStageTime) {
        m_lastStageTime = m_game.m_sceneTime;
        const unsigned style = m_rng() % 20;
        m_style = style < 2 ? Style::Idle : style < 8 ? Style::Reckless : Style::Careful;
        m_powerUp = m_style == Style::Careful && Chance(2);
        m_heldArrow = kArrow[m_rng() % 4];
        m_mashFrames = 0;
    }
    // Sitting out the clock ends in a time-out.
    if (m_style == Style::Idle) return Chance(50) ? std::vector<int>{ScanCode::Q, ScanCode::W} : std::vector<int>{};
    if (m_style == Style::Reckless) {
        // Reckless play holds an arrow, switching it now and then, and adds bomb keys and C at
        // random.
        if (m_heldArrow < 0 || Chance(30)) m_heldArrow = kArrow[m_rng() % 4];
        std::vector<int> keys{m_heldArrow};
        if (Chance(40)) keys.push_back(Chance(2) ? ScanCode::Z : ScanCode::X);
        if (Chance(60)) keys.push_back(ScanCode::C);
        return keys;
    }
    // While mashing, each key of the list is pressed at random, independently, every frame.
    if (m_mashFrames > 0) {
        --m_mashFrames;
        static constexpr int kMash[] = {ScanCode::Up, ScanCode::Down, ScanCode::Left, ScanCode::Right, ScanCode::Z,
                                        ScanCode::X, ScanCode::C, ScanCode::P, ScanCode::S, ScanCode::R,
                                        ScanCode::Enter, ScanCode::Q, ScanCode::W};
        std::vector<int> keys;
        for (int k : kMash) {
            if (Chance(4)) keys.push_back(k);
        }
        return keys;
    }
    const bool bombsOut = std::any_of(std::begin(m_game.m_bombs), std::end(m_game.m_bombs), [](const CBomb* b) { return b; });
    // Mashing starts only while every bomb slot is empty, and lasts 20 to 119 frames.
    if (!bombsOut && Chance(2000)) m_mashFrames = 20 + static_cast<int>(m_rng() % 100);

    std::vector<int> keys;
    // A bomb key is sent only if none of Z, X or P was held the frame before, so it lands as a
    // fresh press.
    const bool bombKeysWereUp = !Contains(m_lastKeys, ScanCode::Z) && !Contains(m_lastKeys, ScanCode::X) &&
                                !Contains(m_lastKeys, ScanCode::P);
    int bombKey = -1;
    // Decisions are made only at 16-pixel steps: on a whole cell Plan runs, between cells
    // HalfWayStep does, and otherwise the arrow held so far is kept.
    if (p.m_x % 16 == 0 && p.m_y % 16 == 0) {
        if (p.m_x % kCellSize == 0 && p.m_y % kCellSize == 0) {
            bool lay = false;
            const int dir = Plan(lay);
            m_heldArrow = dir < 0 ? -1 : kArrow[dir];
            // Red while any are in stock, otherwise blue.
            if (lay) bombKey = p.m_redBombs > 0 ? ScanCode::Z : ScanCode::X;
        } else {
            m_heldArrow = kArrow[HalfWayStep()];
        }
    }
    if (m_heldArrow >= 0) keys.push_back(m_heldArrow);
    if (bombKey >= 0 && bombKeysWereUp) keys.push_back(bombKey);
    // P goes once per stage when m_powerUp is set, or at random otherwise, and never in a frame
    // with a bomb key.
    if (bombKey < 0 && bombKeysWereUp && (m_powerUp || Chance(900))) {
        keys.push_back(ScanCode::P);
        m_powerUp = false;
    }

    const Danger danger = ComputeDanger(m_game);
    const int cx = p.m_x / kCellSize;
    const int cy = p.m_y / kCellSize;
    const int cx2 = (p.m_x + kCellSize - 1) / kCellSize;
    const int cy2 = (p.m_y + kCellSize - 1) / kCellSize;
    // C is pressed at random while a blue bomb is armed and neither the top-left nor the
    // bottom-right cell under the player lies in its reach.
    if (danger.blueOnField && !danger.blueReach[Index(cx, cy)] && !danger.blueReach[Index(cx2, cy2)] && Chance(3)) {
        keys.push_back(ScanCode::C);
    }
    if (Chance(300)) {
        keys.push_back(ScanCode::Q);
        keys.push_back(ScanCode::W);
    }
    return keys;
}

int SoakPlayer::Plan(bool& lay)
{
    const CPlayer& p = *m_game.m_player;
    const int cx = p.m_x / kCellSize;
    const int cy = p.m_y / kCellSize;
    const Danger danger = ComputeDanger(m_game);
    CellSet unsafe;  // burning, about to burn, or close to an enemy
    CellSet blocked; // burning or under an enemy
    for (int i = 0; i < kCells; ++i) {
        unsafe[i] = danger.threat[i] || danger.nearEnemy[i];
        blocked[i] = danger.burning[i] || danger.enemy[i];
    }
    const auto safe = [&](int x, int y) { return !unsafe[Index(x, y)]; };

    // Standing in danger, it heads for the nearest cell neither threatened nor near an enemy,
    // passing only through cells that are not burning and hold no enemy, and steps at random if
    // none is found.
    if (unsafe[Index(cx, cy)]) {
        const int dir = FirstStep(cx, cy, blocked, safe);
        return dir >= 0 ? dir : RandomSafeStep(cx, cy, blocked);
    }
    // Wanders at random now and then so play does not settle into one route.
    if (Chance(10)) return RandomSafeStep(cx, cy, unsafe);
    const auto exitOrItem = [&](int x, int y) {
        return StageGrid[x][y] == TileCode::Exit || IsItem(StageGrid[x][y]);
    };
    // Exits and items within 40 steps, reached through safe cells only.
    int dir = FirstStep(cx, cy, unsafe, exitOrItem, 40);
    if (dir >= 0) return dir;

    // Blast a way towards the hidden exit: of the cells next to a block (or
    // near an enemy) pick the one closest to the exit, then the nearest.
    int exitX = -1;
    int exitY = -1;
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            // If several cells are covered exits, the last one in scan order is used.
            if (StageGrid[x][y] == TileCode::CoveredExit) {
                exitX = x;
                exitY = y;
            }
        }
    }
    const Walk w = Explore(cx, cy, unsafe, 60);
    int target = -1;
    int best = 0;
    for (int at : w.order) {
        const int x = at / kGridRows;
        const int y = at % kGridRows;
        if (!WorthABomb(m_game, x, y)) continue;
        // Walking distance plus eight times the grid distance to the covered exit, lower winning:
        // a cell 3 steps away and 2 from the exit scores 3 + 16 = 19, beating one 1 step away and
        // 4 from the exit at 1 + 32 = 33. Ties keep the earlier, nearer cell.
        const int score = w.dist[at] + (exitX >= 0 ? 8 * (Abs(x - exitX) + Abs(y - exitY)) : 0);
        if (target < 0 || score < best) {
            target = at;
            best = score;
        }
    }
    if (target < 0) return RandomSafeStep(cx, cy, unsafe);
    // Not yet on the target cell: take the first step of the way there.
    if (target != Index(cx, cy)) return w.firstDir[target];

    // Lays only with a bomb in stock and on plain floor, and only if, counting its own blast at
    // the player's fire length, a cell out of every blast lies within 8 steps; that escape step is
    // returned along with lay.
    if ((p.m_redBombs > 0 || p.m_blueBombs > 0) && StageGrid[cx][cy] == TileCode::Floor) {
        CellSet withBomb = unsafe;
        MarkReach(cx, cy, p.m_fire, withBomb);
        dir = FirstStep(cx, cy, blocked, [&](int x, int y) { return !withBomb[Index(x, y)]; }, 8);
        if (dir >= 0) {
            lay = true;
            return dir;
        }
    }
    return -1;  // wait here for a bomb to come back
}

int SoakPlayer::HalfWayStep()
{
    // Half-way between two cells only the two ways along that axis are open:
    // keep going unless the way ahead is shut or burns sooner than the way back.
    const CPlayer& p = *m_game.m_player;
    // Off a cell edge in x means moving along a row; otherwise along a column.
    const bool horizontal = p.m_x % kCellSize != 0;
    const int back = horizontal ? Direction::Left : Direction::Up;
    const int ahead = horizontal ? Direction::Right : Direction::Down;
    // The back cell holds the player's top-left corner, the cell ahead its far edge.
    const int backCell = Index(p.m_x / kCellSize, p.m_y / kCellSize);
    const int aheadCell = Index((p.m_x + kCellSize - 1) / kCellSize, (p.m_y + kCellSize - 1) / kCellSize);
    const Danger danger = ComputeDanger(m_game);
    const auto score = [&](int cell) {
        const int32_t code = StageGrid[cell / kGridRows][cell % kGridRows];
        if (!Walkable(code) || danger.burning[cell]) return 0;
        // 0 for a cell that cannot be walked or is burning, 1 for one threatened or under an
        // enemy, 2 for a clear one.
        return danger.threat[cell] || danger.enemy[cell] ? 1 : 2;
    };
    // Keeps going back if the held arrow was back, otherwise ahead, and turns only if the other
    // way scores strictly higher.
    int dir = m_heldArrow == kArrow[back] ? back : ahead;
    const int other = dir == back ? ahead : back;
    const int scoreHeld = score(dir == back ? backCell : aheadCell);
    const int scoreOther = score(dir == back ? aheadCell : backCell);
    if (scoreOther > scoreHeld) dir = other;
    return dir;
}

int SoakPlayer::RandomSafeStep(int cx, int cy, const std::array<bool, kGridColumns * kGridRows>& avoid)
{
    int choices[4];
    int count = 0;
    for (int d = 0; d < 4; ++d) {
        const int x = cx + kStepX[d];
        const int y = cy + kStepY[d];
        if (InGrid(x, y) && Walkable(StageGrid[x][y]) && !avoid[Index(x, y)]) choices[count++] = d;
    }
    // Picks uniformly among the open neighbours, or -1 when none is open.
    return count ? choices[m_rng() % static_cast<unsigned>(count)] : -1;
}

std::vector<int> SoakPlayer::MissKeys()
{
    // Once the player is Gone, R is pressed now and then; while still Out, an arrow with Z at
    // times.
    if (m_game.m_player->m_state == PlayerState::Gone) return Chance(20) ? std::vector<int>{ScanCode::R} : std::vector<int>{};
    if (Chance(10)) return {kArrow[m_rng() % 4], ScanCode::Z};
    return {};
}

std::vector<int> SoakPlayer::RankingKeys()
{
    const CRanking& r = *m_game.m_ranking;
    // The frame after a tap presses nothing, so the next key acts as a fresh press.
    if (m_tapped) return Tap(0);  // all keys up, so the next one acts
    // Random entry keys are tapped until four selections have been made, or for the whole scene
    // when the bot does not finish with an entry.
    if (!m_finishWithEntry || m_typed < 4) {
        static constexpr int kEntryKeys[] = {ScanCode::Right, ScanCode::Up, ScanCode::Left, ScanCode::Down,
                                             ScanCode::Z, ScanCode::Enter, ScanCode::Delete, ScanCode::Insert};
        const int key = kEntryKeys[m_rng() % 8];
        const bool select = key == ScanCode::Z || key == ScanCode::Enter;
        // ENTRY is the way out; typing on it early would end too soon.
        if (select && r.m_keyRow == 6 && r.m_keyCol == 2) return {};
        if (select) ++m_typed;
        return Tap(key);
    }
    // Walk the cursor to ENTRY, at row 6, column 2, and press it.
    if (r.m_keyRow != 6) return Tap(r.m_keyCol > 2 ? ScanCode::Left : ScanCode::Down);
    if (r.m_keyCol != 2) return Tap(ScanCode::Right);
    return Tap(ScanCode::Enter);
}
