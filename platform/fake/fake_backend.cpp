/*
 * Implements a test backend that installs itself on construction and puts back the previous
 * backend on destruction. It records every draw, sound and message call instead of performing it,
 * and runs a clock that the test moves with Advance, SetClock or Sleep. Images and sounds are
 * indices into internal vectors. A cut image stores its offset within the root sheet, so blit
 * records carry source coordinates. FakeWorkDir gives a test an empty temporary working directory,
 * so relative file names resolve against files the test writes there.
 */
#include "fake_backend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
// After this many clock readings without anything else happening, the fake
// clock starts to creep forward, so that a busy wait on it always ends.
constexpr int kIdleReadsBeforeCreep = 1000;

bool FileExists(const char* name)
{
    std::ifstream f(name, std::ios::binary);
    return f.good();
}
}  // namespace

FakeBackend::FakeBackend()
{
    // The previous backend is kept so the destructor can reinstall it.
    m_previous = InstalledKitBackend();
    InstallKitBackend(this);
}

FakeBackend::~FakeBackend() { InstallKitBackend(m_previous); }

void FakeBackend::Advance(int milliseconds)
{
    // The sum wraps within 31 bits, which keeps the clock non-negative: 0x7fffffff plus 1 becomes
    // 0.
    m_now = static_cast<int>((static_cast<unsigned>(m_now) + static_cast<unsigned>(milliseconds)) & 0x7fffffffu);
    // Any time the test sets resets the idle count that drives the creep in Clock.
    m_idleReads = 0;
}

void FakeBackend::SetClock(int milliseconds)
{
    m_now = milliseconds;
    m_idleReads = 0;
}

void FakeBackend::ClearRecords()
{
    blits.clear();
    presented.clear();
    sounds.clear();
    messages.clear();
    sleeps.clear();
}

int FakeBackend::Startup(const KitSettings& s)
{
    settings = s;
    if (failStartup) return -1;
    started = true;
    return 0;
}

int FakeBackend::PumpMessages()
{
    m_idleReads = 0;
    // frames counts calls, so onPump sees 0 on the first pump. Returning 1 asks the program to
    // end.
    const int frame = frames++;
    if (onPump && onPump(frame)) return 1;
    return 0;
}

void FakeBackend::Shutdown() { shutDown = true; }

void FakeBackend::Wipe()
{
    ++wipes;
    // Clearing here makes blits hold only the frame being drawn, which Present then copies into
    // presented.
    blits.clear();
}

void FakeBackend::Present()
{
    ++presents;
    m_idleReads = 0;
    presented = blits;
}

void FakeBackend::Blit(int x, int y, int image, bool transparent)
{
    BlitRecord r;
    r.image = image;
    // An unknown handle still records the call, with zero size and root -1.
    if (image >= 0 && image < static_cast<int>(m_images.size())) {
        const FakeImage& img = m_images[image];
        r.root = img.root;
        r.srcX = img.x;
        r.srcY = img.y;
        r.width = img.width;
        r.height = img.height;
    }
    r.x = x;
    r.y = y;
    r.x2 = x + r.width;
    r.y2 = y + r.height;
    r.transparent = transparent;
    blits.push_back(r);
}

void FakeBackend::BlitStretched(int x1, int y1, int x2, int y2, int image, bool transparent)
{
    // Recorded as a plain blit, then the destination corner is replaced and the record is marked
    // stretched.
    Blit(x1, y1, image, transparent);
    blits.back().x2 = x2;
    blits.back().y2 = y2;
    blits.back().stretched = true;
}

int FakeBackend::OpenImage(const char* fileName)
{
    if (!FileExists(fileName)) return -1;
    FakeImage img;
    // A loaded sheet is its own root, and cuts inherit this root.
    img.root = static_cast<int>(m_images.size());
    img.file = fileName;
    m_images.push_back(img);
    return img.root;
}

int FakeBackend::CutImage(int x, int y, int width, int height, int image)
{
    if (image < 0 || image >= static_cast<int>(m_images.size())) return -1;
    // Offsets add up: cutting at (16, 0) from a cut at (32, 32) records source (48, 32). Width and
    // height are replaced, not checked against the parent.
    FakeImage img = m_images[image];
    img.x += x;
    img.y += y;
    img.width = width;
    img.height = height;
    m_images.push_back(img);
    return static_cast<int>(m_images.size()) - 1;
}

int FakeBackend::OpenSound(const char* fileName, int /*playBuffers*/)
{
    if (!FileExists(fileName)) return -1;
    // Sound handles index their own vector, so a sound and an image can share a number.
    m_soundFiles.emplace_back(fileName);
    return static_cast<int>(m_soundFiles.size()) - 1;
}

int FakeBackend::SetVolume(int volume, int sound)
{
    // Every call is recorded, even one with an unloaded handle. The result only reports whether
    // the handle was loaded.
    sounds.push_back({SoundRecord::Volume, sound, volume, false});
    return sound >= 0 && sound < static_cast<int>(m_soundFiles.size()) ? 0 : -1;
}

int FakeBackend::Play(int sound, int playType, bool fromStart)
{
    sounds.push_back({SoundRecord::Play, sound, playType, fromStart});
    return sound >= 0 && sound < static_cast<int>(m_soundFiles.size()) ? 0 : -1;
}

int FakeBackend::Halt(int sound)
{
    sounds.push_back({SoundRecord::Halt, sound, 0, false});
    return sound >= 0 && sound < static_cast<int>(m_soundFiles.size()) ? 0 : -1;
}

int FakeBackend::Clock()
{
    // After 1000 reads with nothing else happening, each further read adds a millisecond, so a
    // loop waiting on the clock, such as the stage jingle wait, eventually ends.
    if (++m_idleReads > kIdleReadsBeforeCreep) {
        m_now = static_cast<int>((static_cast<unsigned>(m_now) + 1u) & 0x7fffffffu);
    }
    return m_now;
}

void FakeBackend::Sleep(int milliseconds)
{
    sleeps.push_back(milliseconds);
    // Sleeping moves the clock forward by exactly the requested time.
    Advance(milliseconds);
}

void FakeBackend::ShowMessage(const char* text, const char* caption)
{
    messages.push_back({text, caption});
}

bool FakeBackend::ScriptedRandom(int /*n*/, int& value)
{
    // n is ignored: values come out in the order given, unchecked against the range.
    if (scriptedRandom.empty()) return false;
    value = scriptedRandom.front();
    scriptedRandom.pop_front();
    return true;
}

FakeWorkDir::FakeWorkDir()
{
    m_previous = std::filesystem::current_path().string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory. If it fails, the
    // run aborts.
    std::string pattern = (std::filesystem::temp_directory_path() / "kabloomix-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    m_path = made;
    std::filesystem::current_path(m_path);
}

FakeWorkDir::~FakeWorkDir()
{
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
    // Owner permissions are restored first so that a directory a test made unreadable can still be
    // removed. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(m_path, ec);
}

void FakeWorkDir::Write(const std::string& name, const std::string& bytes) const
{
    // trunc discards any earlier content of the file.
    std::ofstream f(m_path + "/" + name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FakeWorkDir::Read(const std::string& name) const
{
    std::ifstream f(m_path + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool FakeWorkDir::Exists(const std::string& name) const
{
    return std::filesystem::exists(m_path + "/" + name);
}
