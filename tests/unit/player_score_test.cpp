// Adding points: the hi-score and the two extra lives.
#include <gtest/gtest.h>

#include "game/player.h"

namespace {
// One AddScore case: the player's fields before, the points added, and every field expected
// afterwards.
struct ScoreCase {
    const char* name;
    int score, hiScore, lives;
    bool bonus5000, bonus10000;
    int points;
    int expectScore, expectHi, expectLives;
    bool expect5000, expect10000;
};

// Each extra life, at 5000 and at 10000, comes once per game, as recorded by its flag. Either can
// take lives past five, and one large jump gives both. The hi-score moves only when the new score
// is above it.
TEST(AddScore, HiScoreAndExtraLives)
{
    const ScoreCase cases[] = {
        {"just short of 5000", 4900, 9000, 3, false, false, 99, 4999, 9000, 3, false, false},
        {"exactly 5000", 4900, 9000, 3, false, false, 100, 5000, 9000, 4, true, false},
        {"5000 with five lives gives a sixth", 4900, 9000, 5, false, false, 100, 5000, 9000, 6, true, false},
        {"5000 only once per game", 6000, 9000, 3, true, false, 500, 6500, 9000, 3, true, false},
        {"exactly 10000", 9900, 20000, 4, true, false, 100, 10000, 20000, 5, true, true},
        {"a jump across both", 4500, 20000, 3, false, false, 5500, 10000, 20000, 5, true, true},
        {"both given already", 12000, 20000, 3, true, true, 500, 12500, 20000, 3, true, true},
        {"equal to the hi-score leaves it", 700, 800, 3, false, false, 100, 800, 800, 3, false, false},
        {"one above raises it", 700, 800, 3, false, false, 101, 801, 801, 3, false, false},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh CPlayer each case, so only the fields set here differ from the defaults.
        CPlayer p;
        p.m_score = c.score;
        p.m_hiScore = c.hiScore;
        p.m_lives = c.lives;
        p.m_bonus5000 = c.bonus5000;
        p.m_bonus10000 = c.bonus10000;
        p.AddScore(c.points);
        EXPECT_EQ(p.m_score, c.expectScore);
        EXPECT_EQ(p.m_hiScore, c.expectHi);
        EXPECT_EQ(p.m_lives, c.expectLives);
        EXPECT_EQ(p.m_bonus5000, c.expect5000);
        EXPECT_EQ(p.m_bonus10000, c.expect10000);
    }
}
}  // namespace
