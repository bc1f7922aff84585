#include "game_main.h"

#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "ranking/ranking.h"
#include "sounds.h"
#include "sprites.h"
#include "stage_grid.h"

namespace {
constexpr int kMapFileError = -3;
constexpr int kFirstSoundError = -10;
constexpr int kSoundPlayBuffers = 3;

// Reads "map_data.txt" whole, byte for byte. It reads to the end rather than
// trusting a length measured first: a file that shrinks meanwhile leaves no
// unfilled bytes in the text, and a folder of that name fails like a
// missing file.
void LoadMapText()
{
    std::FILE* file = std::fopen("map_data.txt", "rb");
    if (!file) throw kMapFileError;
    constexpr size_t kMaxLength = std::numeric_limits<int32_t>::max();
    std::vector<char> bytes;
    char chunk[4096];
    size_t got;
    while (bytes.size() <= kMaxLength && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0 || bytes.size() > kMaxLength;
    std::fclose(file);
    if (failed) throw kMapFileError;
    MapText.length = static_cast<int32_t>(bytes.size());
    MapText.bytes = std::move(bytes);
}

void LoadSounds()
{
    for (int id = 0; id < SoundId::Count; ++id) {
        const int handle = OpenSoundFile(SoundFiles[id], kSoundPlayBuffers, -1);
        if (handle == -1) throw kFirstSoundError - id;
        SoundList.push_back(handle);
    }
}
}  // namespace

CGameMain::CGameMain(CPlayer* player, CRanking* ranking) : m_player(player), m_ranking(ranking) {}

CGameMain::~CGameMain()
{
    for (CBomb*& bomb : m_bombs) {
        delete bomb;
        bomb = nullptr;
    }
    for (CEnemy*& enemy : m_enemies) {
        delete enemy;
        enemy = nullptr;
    }
}

void CGameMain::Load()
{
    LoadCharaSprites();
    LoadFontGlyphs();
    LoadMapText();
    m_ranking->ReadFromFile();
    LoadSounds();
}

// The ranking is written when a name entry ends; nothing is left to save.
void CGameMain::Save() {}

void CGameMain::Init() { m_player->m_hiScore = m_ranking->m_entries[0].score; }

void CGameMain::ChangeScene(int scene)
{
    if (m_scene == scene) return;
    m_scene = scene;
    if (scene == SceneId::Play) {
        m_sceneTime = ReadMillisecondClock();
        StartStage();
    }
}
