// The game's only door to the machine: window, drawing, images, sound, keys,
// clock and random numbers. Game code calls these plain functions; they are
// carried out by whichever backend is installed (SDL for play, a fake for
// tests). Handles are 32-bit integers and -1 means failure.
#pragma once

#include <cstdint>

// Keyboard scan codes, numbered as on the classic PC keyboard driver.
namespace ScanCode {
enum : int {
    Escape = 1,
    R = 19,
    S = 31,
    Q = 16,
    W = 17,
    P = 25,
    Enter = 28,
    Z = 44,
    X = 45,
    C = 46,
    Up = 200,
    Left = 203,
    Right = 205,
    Down = 208,
    Insert = 210,
    Delete = 211,
};
}

// Play types of StartSoundPlayback.
constexpr int kPlayOnce = 1;  // once, in the background
constexpr int kPlayLoop = 3;  // looped

// The draw target that means the back buffer.
constexpr int kBackBuffer = -2;

// Settings recorded before the kit starts.
void SetWindowCaption(const char* caption);
void SetWindowIconResource(int resourceId);
void ChooseScreenMode(int width, int height, int colorBits, int refreshRate);
void ChangeWindowMode(int windowed);

// 0 on success, -1 when no window can be had or another copy is running.
int StartupKit();
// Non-zero when the program must end (window closed). Waits while the window
// is inactive.
int PumpWindowMessages();
void ShutdownKit();

void ShowMouseCursor(int show);
void MoveMousePointer(int x, int y);

void SelectDrawTarget(int target);
void WipeDrawTarget();
void PresentFrame();
void BlitImage(int x, int y, int image, int transparent);
// Draws image stretched into the box from (x1, y1) to (x2, y2).
void BlitStretched(int x1, int y1, int x2, int y2, int image, int transparent);

// Loads a PNG; options is 0 for every file of the game.
int OpenImageFile(const char* fileName, int options);
// A handle for a rectangle of a loaded image, sharing its pixels.
int CutSubImage(int x, int y, int width, int height, int image);

// Decodes an MP3 into a sound with playBuffers buffers; shareWith is -1.
int OpenSoundFile(const char* fileName, int playBuffers, int shareWith);
// Volume on the scale 0..255.
int SetSoundLevel(int volume, int sound);
int StartSoundPlayback(int sound, int playType, int fromStart);
int HaltSound(int sound, int flags);

// Non-zero while the key is held; read afresh on every call.
int IsKeyDown(int scanCode);

// Milliseconds, counting in 31 bits.
int ReadMillisecondClock();

// MT19937, seeded once per run.
void SeedRandom(int seed);
// A uniform integer in [0, n].
int RandomUpTo(int n);

void Sleep(int milliseconds);

constexpr unsigned kMessageBoxOk = 0;
// A modal box with an OK button; returns when the player closes it.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
