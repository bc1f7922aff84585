// Runs the SDL kit for real on SDL's dummy video and audio drivers.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/kit.h"
#include "platform/sdl/sdl_kit.h"

// A caption of this test process's own, so that test processes running side
// by side do not meet on the single-copy lock.
std::string TestCaption();

// Records the game's settings with the test caption and installs the kit.
void PrepareKit();

// The kit started in SetUp and shut down in TearDown.
class SdlKitTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SDL_Renderer* Renderer() const;
};
