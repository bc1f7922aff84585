// Which keys are held, kept from SDL's key events as they arrive. Polling
// alone loses a quick tap whose press and release both land between two
// polls, so a press is remembered until that key is next polled.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

class KeyTracker {
public:
    KeyTracker() = default;
    KeyTracker(const KeyTracker&) = delete;
    KeyTracker& operator=(const KeyTracker&) = delete;
    ~KeyTracker() { Detach(); }

    // Starts and stops watching SDL's events; both forget every key.
    void Attach();
    void Detach();

    // Pumps SDL's events, then: held now, or tapped since the last poll of
    // this key and not too long ago. The key events must come from the thread
    // that polls.
    bool IsDown(int scanCode);

private:
    static int Watch(void* self, SDL_Event* event);
    void Forget();

    std::array<bool, SDL_NUM_SCANCODES> m_held{};
    std::array<bool, SDL_NUM_SCANCODES> m_pressedSincePoll{};
    std::array<uint64_t, SDL_NUM_SCANCODES> m_releasedAt{};
    bool m_attached = false;
};
