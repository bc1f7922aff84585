/*
 * Keeps the rank table in memory and stores it in ranking.dat as a fixed byte image of seven
 * 68-byte records. Encode and Decode move between the table and that image, and every read and
 * write goes through them. InsertScore places a new result and resets the name-entry position and
 * time.
 */
#include "ranking.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <sys/stat.h>

#include "platform/kit.h"
#include "whole_file_write.h"

const char* const kRankingFile = "ranking.dat";

namespace {
// 4 bytes of stage, 4 of score and 15 name slots of 4 bytes each: 8 + 60 = 68.
constexpr int kRecordBytes = 68;
constexpr int kFileBytes = kRankRows * kRecordBytes;
constexpr int kRankingFileError = -5;
constexpr int32_t kInitialStage = 10;
constexpr int32_t kInitialScore = 3000;
constexpr int32_t kInitialNameChar = '_';

// The file's bytes: seven records of stage, score and fifteen name slots,
// every value a little-endian 32-bit integer.
using FileImage = std::array<unsigned char, kFileBytes>;

void PutInt(unsigned char* at, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    // Lowest byte first: 3000 (0x0BB8) is written as B8 0B 00 00.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int32_t GetInt(const unsigned char* at)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

FileImage Encode(const RankEntry (&rows)[kRankRows])
{
    FileImage image{};
    unsigned char* at = image.data();
    for (const RankEntry& row : rows) {
        PutInt(at, row.stage);
        PutInt(at + 4, row.score);
        for (int j = 0; j < kNameLength; ++j) PutInt(at + 8 + 4 * j, row.name[j]);
        at += kRecordBytes;
    }
    return image;
}

void Decode(const FileImage& image, RankEntry (&rows)[kRankRows])
{
    const unsigned char* at = image.data();
    for (RankEntry& row : rows) {
        row.stage = GetInt(at);
        row.score = GetInt(at + 4);
        for (int j = 0; j < kNameLength; ++j) row.name[j] = GetInt(at + 8 + 4 * j);
        at += kRecordBytes;
    }
}

bool WriteImage(const FileImage& image) { return WriteWholeFile(kRankingFile, image.data(), image.size()); }

// A folder of that name opens here but is no file to read.
std::FILE* OpenToRead()
{
    std::FILE* file = std::fopen(kRankingFile, "rb");
    struct stat st{};
    if (file && ::fstat(::fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

void ShowMessage(const char* text) { MessageBoxA(nullptr, text, "MESSAGE", kMessageBoxOk); }
}  // namespace

CRanking::CRanking()
{
    // Every row starts at stage 10, score 3000 and a name of underscores.
    for (RankEntry& row : m_entries) {
        row.stage = kInitialStage;
        row.score = kInitialScore;
        for (int32_t& c : row.name) c = kInitialNameChar;
    }
}

void CRanking::ReadFromFile()
{
    if (std::FILE* file = OpenToRead()) {
        // A short file, or one whose read fails part-way, overwrites the
        // table only as far as its bytes reach.
        FileImage image = Encode(m_entries);
        FileImage read{};
        const size_t got = std::fread(read.data(), 1, read.size(), file);
        std::copy_n(read.begin(), got, image.begin());
        std::fclose(file);
        Decode(image, m_entries);
        return;
    }
    ShowMessage("Load File Error : ranking.dat");

    // The next run reads these; this one keeps the table it has.
    RankEntry defaults[kRankRows] = {};
    for (RankEntry& row : defaults) {
        row.stage = kInitialStage;
        row.score = kInitialScore;
        row.name[0] = 'A';
        row.name[1] = 'B';
        row.name[2] = 'C';
    }
    if (!WriteImage(Encode(defaults))) {
        ShowMessage("Save File Error : ranking.dat");
        // Thrown as a plain int, -5; left uncaught, it ends the program.
        throw kRankingFileError;
    }
}

bool CRanking::WriteToFile()
{
    if (WriteImage(Encode(m_entries))) return true;
    ShowMessage("Save File Error : ranking.dat");
    return false;
}

bool CRanking::InsertScore(int stage, int score)
{
    // Scans for the first row whose score is not above the new one, so a tie goes above the older
    // equal score: with 5000, 3000, 3000 a new 3000 lands in row 1. Only a score below all seven
    // rows goes unranked.
    int row = 0;
    while (row < kRankRows && m_entries[row].score > score) ++row;
    if (row == kRankRows) return false;

    // Shifts rows down from the bottom up, dropping the last one.
    for (int below = kRankRows - 1; below > row; --below) m_entries[below] = m_entries[below - 1];
    // The new row's name starts empty, with every slot zero.
    m_entries[row] = RankEntry{stage, score, {}};

    // Resets the name-entry position fields to zero and stamps the entry time with the kit clock.
    m_editRank = row;
    m_namePos = 0;
    m_keyCol = 0;
    m_keyRow = 0;
    m_entryTime = ReadMillisecondClock();
    return true;
}
