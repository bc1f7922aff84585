/*
 * Tests the SDL kit's start and stop paths, its single-copy lock and a few kit services on SDL's
 * dummy drivers. Lock tests use TestCaption so parallel test processes never share a lock, and
 * drive InstanceLock directly to show that lock files which are not this user's own are ignored
 * with a warning on stderr rather than blocking the game. Other tests check that a failed window
 * start lets the lock go, that a missing audio device only silences the game, the built-in icon,
 * the stderr fallback of MessageBoxA, the millisecond clock, and how PumpWindowMessages treats
 * quit, close and focus events pushed into SDL's queue.
 */
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/sdl/icon_resource.h"
#include "platform/sdl/instance_lock.h"
#include "sdl_kit_test.h"

namespace {
// Pushes a bare window event into SDL's queue so the next PumpWindowMessages call sees it.
void PushWindowEvent(SDL_WindowEventID what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // Remembers the earlier value, if any, so the destructor can put it back.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // With no earlier value remembered the variable is removed rather than left set to the
        // test's value.
        if (m_old.empty()) {
            unsetenv(m_name);
        } else {
            setenv(m_name, m_old.c_str(), 1);
        }
    }

private:
    const char* m_name;
    std::string m_old;
};

TEST(StartupTest, SecondCopyIsRefusedWhileTheFirstRuns)
{
    PrepareKit();
    ASSERT_EQ(StartupKit(), 0);
    KitSettings settings;
    settings.caption = TestCaption();
    // A separate kit object with the same caption: while the installed kit holds the lock its
    // Startup must fail, and once ShutdownKit lets go it must succeed.
    SdlKit second;
    EXPECT_EQ(second.Startup(settings), -1);
    ShutdownKit();
    EXPECT_EQ(second.Startup(settings), 0);
    second.Shutdown();
}

TEST(StartupTest, CopiesOfOneUserMeetOnOneLockWhateverTheirEnvironment)
{
    const std::string name = TestCaption();
    // mkdtemp fills in the X's with a name of its own and creates the folder, so each run gets a
    // fresh, empty one.
    char folder[] = "/tmp/kabloomix-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    InstanceLock first;
    {
        // The first lock is taken with XDG_RUNTIME_DIR and TMPDIR pointing into the fresh folder
        // and the second without; the second still meets the first, so the lock path does not
        // follow these variables.
        ScopedEnv runtime("XDG_RUNTIME_DIR", folder);
        ScopedEnv temp("TMPDIR", folder);
        ASSERT_TRUE(first.Acquire(name));
    }
    InstanceLock second;
    EXPECT_FALSE(second.Acquire(name));
    first.Release();
    EXPECT_TRUE(second.Acquire(name));
    second.Release();
    // An empty folder shows the lock file was never placed under either variable.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// A lock file held by someone else that is not this user's alone: the game
// runs unguarded and says so.
void ExpectUnguarded(const std::string& name)
{
    const std::string path = InstanceLock::PathFor(name);
    InstanceLock lock;
    testing::internal::CaptureStderr();
    // Acquire still reports success so the game starts, and it writes exactly one warning line
    // naming the path.
    EXPECT_TRUE(lock.Acquire(name));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kit: " + path + " is not this user's own lock file; not guarding against a second copy\n");
}

TEST(StartupTest, ALockFileOfAnotherUserIsNotHonoured)
{
    // Giving a file to another user with fchown needs root, so the test skips otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file that belongs to another user";
    const std::string name = TestCaption();
    const std::string path = InstanceLock::PathFor(name);
    // Removes any leftover file so the O_EXCL create below can succeed.
    unlink(path.c_str());
    const int foreign = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(foreign, 0) << path;
    ASSERT_EQ(fchown(foreign, 65534, 65534), 0);
    // The foreign file is held locked, yet Acquire below must succeed, so someone else's file
    // never blocks the game.
    ASSERT_EQ(flock(foreign, LOCK_EX | LOCK_NB), 0);
    ExpectUnguarded(name);
    close(foreign);
    unlink(path.c_str());
}

TEST(StartupTest, AHardLinkAtTheLockPathIsNotHonoured)
{
    // Anyone may link a file of this user's that anyone may write at the lock
    // path, and hold a lock on it.
    const std::string name = TestCaption();
    const std::string path = InstanceLock::PathFor(name);
    const std::string shared = path + ".shared";
    unlink(path.c_str());
    unlink(shared.c_str());
    const int holder = open(shared.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(holder, 0) << shared;
    // The lock path becomes a second name for the shared file, which the holder then locks.
    ASSERT_EQ(link(shared.c_str(), path.c_str()), 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    ExpectUnguarded(name);
    close(holder);
    unlink(path.c_str());
    unlink(shared.c_str());
}

TEST(StartupTest, NoWindowMeansFailureAndReleasesEverything)
{
    PrepareKit();
    {
        // The scope ends before the second start so the real video driver is back by then.
        ScopedEnv video("SDL_VIDEODRIVER", "no_such_driver");
        EXPECT_EQ(StartupKit(), -1);
    }
    // Starting again succeeds only if the failed start let the single-copy lock go.
    ASSERT_EQ(StartupKit(), 0);  // the lock was let go
    ShutdownKit();
}

TEST(StartupTest, WithoutAnAudioDeviceTheGameRunsSilently)
{
    PrepareKit();
    ScopedEnv audio("SDL_AUDIODRIVER", "no_such_driver");
    testing::internal::CaptureStderr();
    ASSERT_EQ(StartupKit(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    // Startup must still succeed, say "without sound" on stderr, and opening a sound must still
    // hand back a handle.
    EXPECT_NE(said.find("without sound"), std::string::npos) << said;
    EXPECT_GE(OpenSoundFile(KABLOOMIX_SDL_FIXTURE_DIR "/tone.mp3", 3, -1), 0);
    ShutdownKit();
}

TEST(StartupTest, IconResource101IsABuiltInPicture)
{
    const auto png = IconResource(101);
    ASSERT_FALSE(png.empty());
    // The embedded bytes are decoded from memory by SDL_image; the 1 makes IMG_Load_RW close the
    // RWops itself.
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_GT(icon->w, 0);
    SDL_FreeSurface(icon);
    // Only 101 is built in; any other id gives no bytes.
    EXPECT_TRUE(IconResource(102).empty());
}

TEST(StartupTest, MessageGoesToStandardErrorWithoutADisplay)
{
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    testing::internal::CaptureStderr();
    MessageBoxA(nullptr, "LOAD FILE ERROR", "MESSAGE", kMessageBoxOk);
    // With the dummy video driver the box becomes one stderr line, caption then text.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MESSAGE: LOAD FILE ERROR\n");
}

TEST(StartupTest, ClockCountsMillisecondsIn31Bits)
{
    PrepareKit();
    const int before = ReadMillisecondClock();
    Sleep(20);
    const int after = ReadMillisecondClock();
    EXPECT_GE(before, 0);
    // A 20 ms sleep must advance the clock by at least 20, and readings are never negative.
    EXPECT_GE(after - before, 20);
}

using PumpTest = SdlKitTest;

TEST_F(PumpTest, CloseRequestEndsTheProgram)
{
    // An empty queue returns 0, meaning keep running; a queued SDL_QUIT returns nonzero.
    EXPECT_EQ(PumpWindowMessages(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_NE(PumpWindowMessages(), 0);
}

TEST_F(PumpTest, WindowCloseEndsTheProgramEvenWhileInactive)
{
    // Focus loss comes first, yet the close behind it must still end the program instead of
    // waiting for focus.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_NE(PumpWindowMessages(), 0);
}

TEST_F(PumpTest, InactiveWindowWaitsUntilItHasTheFocusAgain)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::atomic<bool> refocused{false};
    // PumpWindowMessages blocks after the focus loss; the other thread gives focus back after 50
    // ms, so refocused must already be true when the pump returns.
    std::thread other([&] {
        SDL_Delay(50);
        refocused = true;
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_TRUE(refocused);
    other.join();
    // With focus back the pump returns at once.
    EXPECT_EQ(PumpWindowMessages(), 0);  // active again: no wait
}
}  // namespace
