// A kit backend for tests: keys that the test scripts, a clock that the test
// drives, and a record of every blit, sound call and message box.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../backend.h"

struct FakeImage {
    int root = -1;  // the handle of the loaded sheet this image was cut from
    std::string file;
    int x = 0, y = 0, width = 0, height = 0;
};

struct BlitRecord {
    int image = -1;
    int root = -1;  // sheet handle, see FakeImage
    int srcX = 0, srcY = 0, width = 0, height = 0;
    int x = 0, y = 0;    // destination top-left
    int x2 = 0, y2 = 0;  // destination bottom-right when stretched
    bool stretched = false;
    bool transparent = false;
};

struct SoundRecord {
    enum Op { Volume, Play, Halt } op = Play;
    int sound = -1;
    int value = 0;  // volume, or play type
    bool fromStart = false;
};

struct MessageRecord {
    std::string text;
    std::string caption;
};

class FakeBackend : public KitBackend {
public:
    FakeBackend();
    ~FakeBackend() override;

    // Scripting.
    void SetKey(int scanCode, bool down) { m_keys.at(scanCode) = down; }
    void ReleaseAllKeys() { m_keys.fill(false); }
    void Advance(int milliseconds);
    void SetClock(int milliseconds);
    // Called at the start of every PumpMessages, with the number of the
    // frame about to run (0 first); return true to ask the program to end.
    std::function<bool(int frame)> onPump;
    // Values that RandomUpTo returns next, before falling back to MT19937.
    std::deque<int> scriptedRandom;
    bool failStartup = false;

    // Records.
    std::vector<BlitRecord> blits;      // since the last Wipe
    std::vector<BlitRecord> presented;  // the blits of the last presented frame
    std::vector<SoundRecord> sounds;
    std::vector<MessageRecord> messages;
    std::vector<int> sleeps;
    int frames = 0;  // PumpMessages calls
    int presents = 0;
    int wipes = 0;
    bool started = false;
    bool shutDown = false;

    const FakeImage& Image(int handle) const { return m_images.at(handle); }
    const std::string& SoundFile(int handle) const { return m_soundFiles.at(handle); }
    int clock() const { return m_now; }
    void ClearRecords();

    // KitBackend
    int Startup(const KitSettings& settings) override;
    int PumpMessages() override;
    void Shutdown() override;
    void ShowCursor(bool) override {}
    void MovePointer(int, int) override {}
    void SelectTarget(int) override {}
    void Wipe() override;
    void Present() override;
    void Blit(int x, int y, int image, bool transparent) override;
    void BlitStretched(int x1, int y1, int x2, int y2, int image, bool transparent) override;
    int OpenImage(const char* fileName) override;
    int CutImage(int x, int y, int width, int height, int image) override;
    int OpenSound(const char* fileName, int playBuffers) override;
    int SetVolume(int volume, int sound) override;
    int Play(int sound, int playType, bool fromStart) override;
    int Halt(int sound) override;
    bool KeyDown(int scanCode) override { return scanCode >= 0 && scanCode < 256 && m_keys[scanCode]; }
    int Clock() override;
    void Sleep(int milliseconds) override;
    void ShowMessage(const char* text, const char* caption) override;
    bool ScriptedRandom(int n, int& value) override;

    KitSettings settings;

private:
    std::array<bool, 256> m_keys{};
    std::vector<FakeImage> m_images;
    std::vector<std::string> m_soundFiles;
    int m_now = 0;
    int m_idleReads = 0;
    KitBackend* m_previous = nullptr;
};

// A fresh empty working directory for the life of the object.
class FakeWorkDir {
public:
    FakeWorkDir();
    ~FakeWorkDir();
    const std::string& path() const { return m_path; }
    // Writes a file into the directory.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string m_path;
    std::string m_previous;
};
