/*
 * Adds points to the score, lifts the high score along with it, and grants one extra life on first
 * reaching 5000 and another on first reaching 10000, each once while its bonus flag stays set.
 */
#include "player.h"

namespace {
constexpr int32_t kFirstExtraLifeScore = 5000;
constexpr int32_t kSecondExtraLifeScore = 10000;
}  // namespace

void CPlayer::AddScore(int points)
{
    m_score += points;
    if (m_score > m_hiScore) m_hiScore = m_score;
    if (m_score >= kFirstExtraLifeScore && !m_bonus5000) {
        ++m_lives;
        m_bonus5000 = true;
    }
    if (m_score >= kSecondExtraLifeScore && !m_bonus10000) {
        ++m_lives;
        m_bonus10000 = true;
    }
}
