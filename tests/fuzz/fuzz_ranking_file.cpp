// Any bytes as "ranking.dat": reading takes exactly the file's first 476
// bytes over the initial rows, writing gives them back byte for byte, and
// neither the ranking screen nor an insertion draws outside the glyph table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/sprites.h"
#include "platform/fake/fake_backend.h"
#include "ranking/ranking.h"

namespace {
constexpr size_t kFileBytes = sizeof(RankEntry) * kRankRows;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Harness {
    FakeBackend fake;
    FakeWorkDir dir;
    std::set<int> glyphHandles;

    Harness()
    {
        dir.Write("ptn_chara.png", "png");
        dir.Write("ptn_font.png", "png");
        LoadCharaSprites();
        LoadFontGlyphs();
        glyphHandles.insert(std::begin(FontGlyphs), std::end(FontGlyphs));
    }

    void CheckDrawn()
    {
        for (const BlitRecord& b : fake.blits) {
            if (!glyphHandles.count(b.image)) Fail("the ranking screen drew something that is no glyph");
        }
        fake.blits.clear();
    }
};

// The table as the constructor leaves it, with the file's bytes laid over it.
std::string ExpectedFile(const uint8_t* data, size_t size)
{
    const CRanking initial;
    std::string bytes(reinterpret_cast<const char*>(initial.m_entries), kFileBytes);
    if (size > 0) std::memcpy(bytes.data(), data, std::min(size, kFileBytes));
    return bytes;
}
}  // namespace

// libFuzzer reads and writes corpus folders and artifacts by the names it was
// given, after the harness has moved into a folder of its own: make them
// absolute before that.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<std::string> resolved;
    static std::vector<char*> pointers;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (i > 0 && !arg.empty() && arg[0] != '-') arg = std::filesystem::absolute(arg).string();
        for (const std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (arg.starts_with(flag)) {
                arg = std::string(flag) + std::filesystem::absolute(arg.substr(flag.size())).string();
            }
        }
        resolved.push_back(arg);
    }
    for (std::string& arg : resolved) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness h;
    h.dir.Write(kRankingFile, std::string(reinterpret_cast<const char*>(data), size));
    h.fake.ClearRecords();

    CRanking ranking;
    ranking.ReadFromFile();
    if (!h.fake.messages.empty()) Fail("a readable ranking.dat gave a message box");
    ranking.Draw();
    h.CheckDrawn();

    if (!ranking.WriteToFile()) Fail("writing ranking.dat failed");
    if (h.dir.Read(kRankingFile) != ExpectedFile(data, size)) Fail("ranking.dat did not come back byte for byte");

    // A score equal to the best row's goes above it; the screen with a row
    // being edited draws within the glyph table as well.
    const int32_t stage = ranking.m_entries[0].stage;
    const int32_t score = ranking.m_entries[0].score;
    if (!ranking.InsertScore(stage, score) || ranking.m_editRank != 0) {
        Fail("a score equal to the best row did not go to the top");
    }
    ranking.Draw();
    h.CheckDrawn();
    return 0;
}
