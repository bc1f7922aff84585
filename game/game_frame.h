// The framework of the game object: the scene number, the scene time, the
// nine operations and the paced frame loop that drives them.
#pragma once

#include <cstdint>

namespace SceneId {
enum : int32_t { Title = 0, Play = 1, StageClear = 2, Miss = 3, Ranking = 4 };
}

namespace StartReason {
enum : int32_t { FirstGame = 0, NextStage = 1, Retry = 2, NewGame = 3 };
}

// The clock reading at the end of the previous frame, after its sleep.
extern int32_t FrameEndTime;

// Frames are at least this many milliseconds apart.
constexpr int kFrameMilliseconds = 16;

class CGameFrame {
public:
    // Runs the whole program, from opening the window to shutting the kit down.
    void Run();

    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void Init() = 0;
    virtual void StartStage() = 0;
    virtual void SceneTitle() = 0;
    virtual void ScenePlay() = 0;
    virtual void SceneStageClear() = 0;
    virtual void SceneMiss() = 0;
    virtual void SceneRanking() = 0;

    int32_t m_scene = SceneId::Title;
    int32_t m_sceneTime = 0;

protected:
    ~CGameFrame() = default;
    virtual void ChangeScene(int scene) = 0;

private:
    void FrameLoop();
};
