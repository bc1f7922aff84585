#include "ranking.h"

const char* const kRankingFile = "ranking.dat";
CRanking::CRanking() : m_entries{} {}
void CRanking::ReadFromFile() {}
bool CRanking::WriteToFile() { return true; }
bool CRanking::InsertScore(int, int) { return false; }
