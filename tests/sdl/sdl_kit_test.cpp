/*
 * Gives each SDL test a started kit: PrepareKit sets the caption, the icon, a 1120 x 704 mode and
 * the window mode, then installs the SDL backend before StartupKit runs. Tests draw on the back
 * buffer, and TearDown shuts the kit down.
 */
#include "sdl_kit_test.h"

#include <unistd.h>

#include "platform/backend.h"
#include "platform/sdl_backend.h"

// The process id makes each test run's caption differ from another run's.
std::string TestCaption() { return "kabloomix sdl test " + std::to_string(getpid()); }

void PrepareKit()
{
    SetWindowCaption(TestCaption().c_str());
    SetWindowIconResource(101);
    ChooseScreenMode(1120, 704, 32, 60);
    ChangeWindowMode(1);
    InstallSdlBackend();
}

void SdlKitTest::SetUp()
{
    PrepareKit();
    ASSERT_EQ(StartupKit(), 0);
    SelectDrawTarget(kBackBuffer);
}

void SdlKitTest::TearDown() { ShutdownKit(); }

SDL_Renderer* SdlKitTest::Renderer() const { return static_cast<SdlKit*>(InstalledKitBackend())->Renderer(); }
