// Which keys are held, kept from SDL's key events as they arrive. Polling
// alone loses a quick tap whose press and release both land between two
// polls, so a press is remembered until that key is next polled.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

class KeyTracker {
public:
    KeyTracker() = default;
    KeyTracker(const KeyTracker&) = delete;
    KeyTracker& operator=(const KeyTracker&) = delete;
    ~KeyTracker() { Detach(); }

    // Starts and stops watching SDL's events; both forget every key.
    void Attach();
    void Detach();

    // Held now, or tapped since the last poll of this key and not too long
    // ago. Pumps SDL's events first unless they were pumped within this
    // millisecond. The key events must come from the thread that polls.
    bool IsDown(int scanCode);
    // SDL's events have just been pumped elsewhere (the message pump).
    void Pumped();
    // How many times IsDown has pumped SDL's events.
    uint64_t Pumps() const { return m_pumps; }

private:
    static int Watch(void* self, SDL_Event* event);
    void Forget();

    std::array<bool, SDL_NUM_SCANCODES> m_held{};
    std::array<bool, SDL_NUM_SCANCODES> m_pressedSincePoll{};
    std::array<uint64_t, SDL_NUM_SCANCODES> m_releasedAt{};
    std::optional<uint64_t> m_pumpedAt;  // SDL_GetTicks64 of the last pump
    uint64_t m_pumps = 0;
    bool m_attached = false;
};
